/*
 * Keeps the state of a grid's header, and single named settings, in an INI file under the grid's
 * object name. Each function resolves the path first and does nothing, or returns an empty value,
 * when there is none. Grids sharing a file need different object names, or they overwrite each
 * other's entries.
 */
#include "report_form/grid_layout_store.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

#include "settings/program_folder.h"

namespace zitra::report_form {

namespace {

// A grid named "list" gives "list/HeaderState", so saveGridSetting must not be given the name
// HeaderState.
QString key(const QTableView& grid) {
    return grid.objectName() + QStringLiteral("/HeaderState");
}

}  // namespace

void saveGridLayout(const QTableView& grid, const QString& iniFileName) {
    const QString path = settings::resolveInProgramFolder(iniFileName);
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(key(grid), grid.horizontalHeader()->saveState());
}

void restoreGridLayout(QTableView& grid, const QString& iniFileName) {
    const QString path = settings::resolveInProgramFolder(iniFileName);
    if (path.isEmpty())
        return;
    const QSettings ini(path, QSettings::IniFormat);
    const QByteArray state = ini.value(key(grid)).toByteArray();
    if (state.isEmpty())
        return;
    QHeaderView* header = grid.horizontalHeader();
    // restoreState overwrites the hidden flags, so they are noted beforehand. These are logical
    // indexes, which stay valid when the restored state moves columns. If column 3 is hidden now
    // but saved as visible, it is hidden again below.
    QList<int> declaredHidden;
    for (int column = 0; column < header->count(); ++column)
        if (header->isSectionHidden(column))
            declaredHidden << column;
    header->restoreState(state);
    for (int column : std::as_const(declaredHidden)) header->setSectionHidden(column, true);
}

void saveGridSetting(const QTableView& grid, const QString& iniFileName, const QString& name,
                     const QVariant& value) {
    const QString path = settings::resolveInProgramFolder(iniFileName);
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(grid.objectName() + QLatin1Char('/') + name, value);
}

QVariant gridSetting(const QTableView& grid, const QString& iniFileName, const QString& name) {
    const QString path = settings::resolveInProgramFolder(iniFileName);
    if (path.isEmpty())
        return {};
    const QSettings ini(path, QSettings::IniFormat);
    return ini.value(grid.objectName() + QLatin1Char('/') + name);
}

}  // namespace zitra::report_form
