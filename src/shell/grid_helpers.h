#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

#include "db/database.h"

class QAbstractItemModel;
class QTableView;

namespace zitra::shell {

// A read-only grid of whole rows over `model`.
QTableView* readOnlyGrid(QAbstractItemModel* model, const QString& objectName);

// Runs `choose` on Enter in the grid (the key goes no further) and on a double-click.
void chooseOnEnterOrDoubleClick(QTableView* grid, std::function<void()> choose);

// Puts the focus on the grid, standing on the first row when it stands on none.
void focusGrid(QTableView* grid);

}  // namespace zitra::shell
