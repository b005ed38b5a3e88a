/*
 * Writes a grid to an HTML or text file under a name the user is asked for, one flag choosing
 * caption, filter, extension and writer together so that they can't disagree.
 */
#include "accounts/grid_file_export.h"

#include "export/export_question.h"

namespace zitra::accounts {

void exportGridToFile(session::FormContext& ctx, QTableView& grid, const QString& suggestedName,
                      GridFileKind kind) {
    const bool html = kind == GridFileKind::Html;
    exporting::writeAskedFile(ctx, html ? QStringLiteral("HTML Aktar") : QStringLiteral("TXT Aktar"),
                              html ? QStringLiteral("HTML (*.html)") : QStringLiteral("Metin (*.txt)"),
                              html ? QStringLiteral(".html") : QStringLiteral(".txt"), suggestedName,
                              [&](const QString& fileName) {
                                  // Captures by reference, so the callback is good only while the
                                  // call above is running.
                                  if (html)
                                      exporting::ExportGridToHtml(grid, fileName);
                                  else
                                      exporting::ExportGridToText(grid, fileName);
                              });
}

}  // namespace zitra::accounts
