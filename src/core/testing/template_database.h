#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::testing {

// The database every test database is copied from: every table of the schema files with their reference
// rows (no seed company, none of the steps a program adds to the schema). It is named after the schema files
// it was made from, so a changed schema is never handed to a test through an old template.
QString templateDatabaseName();

// Makes the template on `server` (the private server, no database chosen) when it is missing or was left
// half made. A server lock makes it once when several test programs start together; the others wait for it.
// `dropOthers`: templates of other schema files are dropped as well (the test run's set-up does it).
void ensureTemplateDatabase(const db::ConnectionSettings& server, bool dropOthers = false);

// Creates database `name` (dropped first when it exists) as a copy of the template: every table, and the rows
// of those that hold any. Tables are copied over several connections at once, which is quicker than running
// the schema's statements: most of a table's making is the server waiting on the disk.
void copyTemplateDatabase(const db::ConnectionSettings& server, const QString& name);

// Makes database `name` the template's copy again with the least work: tables the template lacks are dropped,
// one whose structure (or next auto-increment value) differs is made anew, one whose rows differ is emptied
// and filled from the template; a database holding views, triggers or routines, or missing, is copied whole.
void resetToTemplate(const db::ConnectionSettings& server, const QString& name);

// A database of the test pool for this program, as the template's copy: the first slot no running program
// holds (a server lock held until the program ends), put back to the template with resetToTemplate. The
// pool's databases stay between programs and runs, so a program makes only what the one before it changed.
QString leaseTemplateCopy(const db::ConnectionSettings& server);
// Frees the slot leaseTemplateCopy took (before the program's Qt application ends).
void releaseTemplateCopy();
// Moves every table of `name` into a new database `kept` (quickly: one RENAME TABLE), so that what a broken
// run left is not put back by the pool's next program.
void moveTables(const db::ConnectionSettings& server, const QString& name, const QString& kept);

// Drops a database, its tables first over several connections at once.
void dropDatabaseQuickly(const db::ConnectionSettings& server, const QString& name);

}  // namespace zitra::testing
