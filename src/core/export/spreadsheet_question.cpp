/*
 * Asks where to save a grid, writes it as .xlsx in the columns the user sees, and opens it when
 * the question carries an opener.
 */
#include "export/spreadsheet_question.h"

#include <QTableView>
#include <exception>

#include "session/form_context.h"

namespace zitra::exporting {

QString exportGridAsked(session::FormContext& context, QTableView& grid,
                        const SpreadsheetQuestion& question) {
    const QString extension = QStringLiteral(".xlsx");
    QString fileName = context.fileDialogs().saveFileName(
        QStringLiteral("Excele Aktar"), question.filter,
        question.proposedName.isEmpty() ? QString() : question.proposedName + extension);
    if (fileName.isEmpty())
        return {};
    if (!fileName.endsWith(extension, Qt::CaseInsensitive))
        fileName += extension;
    try {
        // Writing and opening share this try: a file that was written but could not be opened also
        // gives an empty result.
        ExportGridViewToExcel(grid, fileName, question.open);
    } catch (const std::exception& error) {
        context.prompter().error(QString::fromUtf8(error.what()));
        return {};
    }
    return fileName;
}

FileOpener documentOpener(session::FormContext& context) {
    // Holds the context by reference, so it must outlive the opener.
    return [&context](const QString& fileName) { context.documents().open(fileName); };
}

}  // namespace zitra::exporting
