/*
 * Asks for a file name, completes its extension and runs a writer whose exceptions end as a
 * message and an empty result. exportGridAsked is that flow with the spreadsheet export as its
 * writer, so a failure to open the finished file counts as a failure too.
 */
#include "export/export_question.h"

#include <QTableView>
#include <exception>

#include "session/form_context.h"

namespace zitra::exporting {

QString writeAskedFile(session::FormContext& context, const QString& caption, const QString& filter,
                       const QString& extension, const QString& proposedName,
                       const std::function<void(const QString& fileName)>& write) {
    QString fileName = context.fileDialogs().saveFileName(
        caption, filter, proposedName.isEmpty() ? QString() : proposedName + extension);
    if (fileName.isEmpty())
        return {};
    // Case is ignored: "liste.XLSX" stays as typed, while "liste.xls" becomes "liste.xls.xlsx".
    if (!fileName.endsWith(extension, Qt::CaseInsensitive))
        fileName += extension;
    try {
        write(fileName);
    } catch (const std::exception& error) {
        context.prompter().error(QString::fromUtf8(error.what()));
        return {};
    }
    return fileName;
}

QString exportGridAsked(session::FormContext& context, QTableView& grid,
                        const SpreadsheetQuestion& question) {
    return writeAskedFile(context, QStringLiteral("Excele Aktar"), question.filter, QStringLiteral(".xlsx"),
                          question.proposedName, [&](const QString& fileName) {
                              ExportGridViewToExcel(grid, fileName, question.open, question.columns);
                          });
}

FileOpener documentOpener(session::FormContext& context) {
    // The context is held by reference and must outlive the opener.
    return [&context](const QString& fileName) { context.documents().open(fileName); };
}

}  // namespace zitra::exporting
