#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "db/database.h"

namespace zitra::schema {

// Cuts a schema file into statements at each ';' that ends a statement, outside quotes and comments.
QStringList splitStatements(const QString& sql);

// The schema files compiled into the program (resources under :/schema), in subsystem order.
QStringList schemaFiles();

// Reference rows that are not plain SQL (the rights template is walked from the main program's command
// registry) come from steps the program adds before applying the schema; each must change nothing when its
// rows are already there.
using SchemaExtra = std::function<void(db::Database&)>;
void addSchemaExtra(const QString& name, SchemaExtra extra);

// Creates every table the program knows (CREATE TABLE IF NOT EXISTS) and loads the reference rows;
// running it again on the same database changes nothing.
void applySchema(db::Database& db);
// Its two halves: the schema files' statements, then the steps the program added.
void applySchemaFiles(db::Database& db);
void applySchemaExtras(db::Database& db);

// Creates the database (utf8mb4, Turkish sorting) on a server connection that has no database selected.
void createDatabase(db::Database& server, const QString& name);

}  // namespace zitra::schema
