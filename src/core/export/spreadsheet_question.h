#pragma once

#include <QString>

#include "export/grid_export.h"

class QTableView;

namespace zitra::session {
class FormContext;
}

namespace zitra::exporting {

// The file types the question offers: most windows name the workbook, the report windows only the program.
inline constexpr const char* kWorkbookFilter = "Excel  Tablosu (*.xlsx)";
inline constexpr const char* kReportWorkbookFilter = "Excel (*.xlsx)";

struct SpreadsheetQuestion {
    // Offered in the dialog with ".xlsx" after it; empty offers no name.
    QString proposedName;
    QString filter = QString::fromUtf8(kWorkbookFilter);
    // Shows the written file to the user; empty leaves it unopened.
    FileOpener open;
};

// "Excele Aktar": asks for a file name, adds ".xlsx" when the user left it out, writes every row of the grid
// there and then opens the file when the question says so. A file that cannot be written or opened is
// reported through the context's prompter, never thrown. Returns the file written and shown; empty when the
// user cancelled or either step failed.
QString exportGridAsked(session::FormContext& context, QTableView& grid, const SpreadsheetQuestion& question);

// Opens a written file through the context's document opener, which tests replace with a recording one.
FileOpener documentOpener(session::FormContext& context);

}  // namespace zitra::exporting
