#pragma once

#include <QString>
#include <QStringList>

namespace zitra::backup {

// What a source folder is. A live database's files change under a copy, so a database's folder (it holds the
// server's `db.opt`) and a server's data directory (it holds `aria_log_control`) are backed up as dumps.
enum class SourceKind { Folder, Database, DataDirectory };

SourceKind sourceKind(const QString& folder);

// The database a folder of the data directory holds: the folder's name with the server's @hhhh escapes of
// characters other than letters, digits and "_" turned back.
QString databaseOfFolder(const QString& folderName);

// The databases of a data directory (its folders that hold `db.opt`), in name order, without the server's
// own (mysql, performance_schema, sys).
QStringList dataDirectoryDatabases(const QString& dataDirectory);

}  // namespace zitra::backup
