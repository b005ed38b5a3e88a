#pragma once

#include <QString>
#include <functional>

#include "export/grid_export.h"

class QTableView;

namespace zitra::session {
class FormContext;
}

namespace zitra::exporting {

// The question behind every export of a grid to a file: `caption` over a save dialog with `filter`, offering
// `proposedName` with `extension` after it (no name when it is empty). The extension is added when the user
// left it out, then `write` makes the file. What `write` throws is reported through the context's prompter,
// never passed on. Returns the file written; empty when the user cancelled or writing failed.
QString writeAskedFile(session::FormContext& context, const QString& caption, const QString& filter,
                       const QString& extension, const QString& proposedName,
                       const std::function<void(const QString& fileName)>& write);

// The file types the spreadsheet question offers: most windows name the workbook, the report windows only
// the program.
inline constexpr const char* kWorkbookFilter = "Excel  Tablosu (*.xlsx)";
inline constexpr const char* kReportWorkbookFilter = "Excel (*.xlsx)";

struct SpreadsheetQuestion {
    // Offered in the dialog with ".xlsx" after it; empty offers no name.
    QString proposedName;
    QString filter = QString::fromUtf8(kWorkbookFilter);
    // Shows the written file to the user; empty leaves it unopened.
    FileOpener open;
    ExportedColumns columns = ExportedColumns::Shown;
};

// "Excele Aktar": the question above for an .xlsx file holding every row of the grid, which is then opened
// when the question says so. Returns the file written and shown; empty when the user cancelled or either
// step failed.
QString exportGridAsked(session::FormContext& context, QTableView& grid, const SpreadsheetQuestion& question);

// Opens a written file through the context's document opener, which tests replace with a recording one.
FileOpener documentOpener(session::FormContext& context);

}  // namespace zitra::exporting
