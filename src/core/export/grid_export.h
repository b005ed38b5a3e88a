#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QTableView;

namespace zitra::exporting {

// Shows a written file with the desktop's program for it; throws std::runtime_error when none takes it.
void openWithDesktop(const QString& fileName);

using FileOpener = std::function<void(const QString& fileName)>;

// A grid's model tells the export a column's display mask (format/display_mask.h) through its horizontal
// header under this role; its numbers then keep that look in the spreadsheet.
inline constexpr int kDisplayMaskRole = Qt::UserRole + 0x4d41;

// Writes the grid to an .xlsx file: a captions row from the model's horizontal header, then every row of the
// model, in the columns the user sees and in their order. A cell whose value (kCellValueRole of
// export/cell_value.h when the cell has one, else Qt::EditRole) is a number is written as that number, shown
// through its column's display mask, so the spreadsheet can reckon with it; a date, moment or time as a date
// cell shown as the grids show it (dd.mm.yyyy, with hh:mm:ss for a moment); any other cell holds the text
// the grid displays; a sheet column is as wide as the grid column's pixels times 0.139. Every row is
// fetched, not only the loaded ones. The grid's current row and its display are as before afterwards, also
// when writing fails (std::runtime_error). Callers that want the user to see the file open it themselves.
void ExportDBGridToExcel(QTableView& grid, const QString& fileName);

// The grid as it is displayed, in the columns the user sees and in their order, every row fetched, as UTF-8
// text: a line of captions, then one line per row, cells separated by a tab (a tab or line break inside a
// cell becomes a blank). Failing to write throws std::runtime_error.
void ExportGridToText(QTableView& grid, const QString& fileName);
// The same cells as one HTML table (captions as header cells), every text escaped.
void ExportGridToHtml(QTableView& grid, const QString& fileName);

// Which columns a spreadsheet export writes: those the user sees, or every column of the grid, the hidden
// ones too (where a window's export is meant to carry them), in the grid's order.
enum class ExportedColumns { Shown, All };

// The same export, then the file is shown to the user through `open`.
void ExportGridViewToExcel(QTableView& grid, const QString& fileName,
                           const FileOpener& open = openWithDesktop,
                           ExportedColumns columns = ExportedColumns::Shown);

}  // namespace zitra::exporting
