#pragma once

#include <Qt>

namespace zitra::exporting {

// A grid whose cells hold the text the user types (an editing grid of table items) hands the value behind a
// cell's text under this role, a figure as a number and a date as a date; the spreadsheet export writes it
// in place of the cell's edit value (grid_export.h).
inline constexpr int kCellValueRole = Qt::UserRole + 0x4356;

}  // namespace zitra::exporting
