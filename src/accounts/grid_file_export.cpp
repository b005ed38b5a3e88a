#include "accounts/grid_file_export.h"

#include <stdexcept>

#include "export/grid_export.h"
#include "session/form_context.h"

namespace zitra::accounts {

void exportGridToFile(session::FormContext& ctx, QTableView& grid, const QString& suggestedName,
                      GridFileKind kind) {
    const bool html = kind == GridFileKind::Html;
    const QString extension = html ? QStringLiteral(".html") : QStringLiteral(".txt");
    QString fileName = ctx.fileDialogs().saveFileName(
        html ? QStringLiteral("HTML Aktar") : QStringLiteral("TXT Aktar"),
        html ? QStringLiteral("HTML (*.html)") : QStringLiteral("Metin (*.txt)"), suggestedName + extension);
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(extension, Qt::CaseInsensitive))
        fileName += extension;
    try {
        if (html)
            exporting::ExportGridToHtml(grid, fileName);
        else
            exporting::ExportGridToText(grid, fileName);
    } catch (const std::runtime_error& error) {
        ctx.prompter().error(QString::fromUtf8(error.what()));
    }
}

}  // namespace zitra::accounts
