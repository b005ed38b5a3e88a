#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::db {

// The columns of the table's primary key in their order, read from the schema of the connected database the
// first time the table is met; empty for a table without one.
QStringList primaryKeyColumns(Database& db, const QString& table);

// " FORCE INDEX (PRIMARY)" when the table's primary key begins with `leading` (a statement's conditions on
// those columns find its rows by that key), else nothing. Left to choose, the server weighs every index that
// starts with the company for a document's header or lines, which costs more than reading them; naming the
// key changes how the rows are found, never which.
QString primaryKeyHint(Database& db, const QString& table, const QStringList& leading);

}  // namespace zitra::db
