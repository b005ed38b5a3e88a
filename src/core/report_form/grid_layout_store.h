#pragma once

#include <QString>
#include <QVariant>

class QTableView;

namespace zitra::report_form {

// A grid's column order, widths and hidden columns kept in an INI file beside the program (QSettings'
// INI format), under the grid's object name. A missing or unreadable entry leaves the grid as declared. A
// column hidden when the layout is restored (the window's declaration hides it) stays hidden whatever the
// file says.
void saveGridLayout(const QTableView& grid, const QString& iniFileName);
void restoreGridLayout(QTableView& grid, const QString& iniFileName);

// A further setting of the grid's layout (its grouping, its filter) in the same file and section, beside the
// columns; an unknown one reads as an empty value.
void saveGridSetting(const QTableView& grid, const QString& iniFileName, const QString& name,
                     const QVariant& value);
QVariant gridSetting(const QTableView& grid, const QString& iniFileName, const QString& name);

}  // namespace zitra::report_form
