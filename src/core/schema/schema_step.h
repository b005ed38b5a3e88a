#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::schema {

// Cuts a schema file into statements at each ';' that ends a statement, outside quotes and comments.
QStringList splitStatements(const QString& sql);

// The schema files compiled into the program (resources under :/schema), in subsystem order.
QStringList schemaFiles();

// Creates every table the program knows (CREATE TABLE IF NOT EXISTS) and loads the reference rows;
// running it again on the same database changes nothing.
void applySchema(db::Database& db);

// Creates the database (utf8mb4, Turkish sorting) on a server connection that has no database selected.
void createDatabase(db::Database& server, const QString& name);

}  // namespace zitra::schema
