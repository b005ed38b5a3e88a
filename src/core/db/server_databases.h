#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::db {

// The databases the server holds, as it spells them.
QStringList serverDatabases(Database& server);

// The server's spelling of `name` when a database of that name exists (compared without case, as the server
// keeps them), else an empty string. Only such a name is ever joined into a statement.
QString findDatabase(Database& server, const QString& name);

// The base tables of a database, in name order.
QStringList databaseTables(Database& server, const QString& database);

// Drops the database when it exists; the name must be a plain identifier.
void dropDatabaseIfExists(Database& server, const QString& name);

}  // namespace zitra::db
