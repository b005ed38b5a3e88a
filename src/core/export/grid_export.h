#pragma once

#include <QString>

#include <functional>

class QTableView;

namespace zitra::exporting {

// Shows a written file with the desktop's program for it; throws std::runtime_error when none takes it.
void openWithDesktop(const QString& fileName);

using FileOpener = std::function<void(const QString& fileName)>;

// Writes the grid to an .xlsx file: a captions row from the model's horizontal header, then every row of the
// model with the values it displays, in the columns the user sees and in their order; a sheet column is as
// wide as the grid column's pixels times 0.139. Every row is fetched, not only the loaded ones. The grid's
// current row and its display are as before afterwards, also when writing fails (std::runtime_error).
// Callers that want the user to see the file open it themselves.
void ExportDBGridToExcel(QTableView& grid, const QString& fileName);

// The same export, then the file is shown to the user through `open`.
void ExportGridViewToExcel(QTableView& grid, const QString& fileName,
                           const FileOpener& open = openWithDesktop);

}  // namespace zitra::exporting
