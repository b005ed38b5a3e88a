#pragma once

#include <QString>

class QTableView;

namespace zitra::report_form {

// A grid's column order, widths and hidden columns kept in an INI file beside the program (QSettings'
// INI format), under the grid's object name. A missing or unreadable entry leaves the grid as declared.
void saveGridLayout(const QTableView& grid, const QString& iniFileName);
void restoreGridLayout(QTableView& grid, const QString& iniFileName);

}  // namespace zitra::report_form
