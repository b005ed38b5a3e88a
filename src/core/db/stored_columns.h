#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::db {

// The columns of a stored table, in table order, as the connected database has them (read from the server
// once a database and table): what a `SELECT *` of the table returns, declared where a print hands such rows.
QStringList storedColumns(Database& db, const QString& table);

}  // namespace zitra::db
