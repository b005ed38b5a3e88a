#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "db/database.h"

namespace zitra::db {

// The client tools a copy runs; tests put a failing client in place of the real one.
struct CopyTools {
    QString dumpProgram = QStringLiteral("mariadb-dump");
    QString clientProgram = QStringLiteral("mariadb");
};

struct DatabaseCopy {
    QString source;  // an existing database, as the server spells it
    QString target;  // must not exist yet
    // Tables whose structure is copied without their rows; names the source lacks are passed over.
    QStringList tablesWithoutRows;
    CopyTools tools;
    // Called as the load moves on: tables started so far, tables in all, the table being loaded (empty at the
    // end). The window repaints from here.
    std::function<void(int loaded, int total, const QString& table)> progress;
};

// One database as SQL text: its tables, rows and triggers, with no CREATE DATABASE or USE, so that the text
// loads into any (empty) database under any name.
struct DatabaseDump {
    QString database;  // as the server spells it: a plain identifier
    // Tables whose structure is dumped without their rows, as the server spells them.
    QStringList tablesWithoutRows;
    CopyTools tools;
};

// Runs mariadb-dump --single-transaction over TCP (the password in an option file of the run's own) and
// hands its output to `sink` as it comes. One consistent moment of the database is dumped, and rows other
// users are still writing neither hold it up nor get into it. `sink` returns false to stop: the dump is
// ended and false returned. DbError carries the tool's own error text when the dump fails.
bool dumpDatabase(const ConnectionSettings& connection, const DatabaseDump& dump,
                  const std::function<bool(const QByteArray&)>& sink);

// The suffix of the work database a copy loads into before it takes its real name.
inline constexpr const char* kLoadingSuffix = "_yukleniyor";
QString loadingDatabaseName(const QString& target);

// Copies a database on the server as of one consistent moment: mariadb-dump --single-transaction (which holds
// up no user still saving) piped into the mariadb client, both over TCP with the connection's host, port and
// user and the password in an option file of their own. The rows land in a work database first; only a
// complete load is given the target's name, by one RENAME TABLE of all its tables, so the target never exists
// half made. On a failure (a tool's non-zero exit, a lost connection) the work database is dropped and
// DbError carries the tool's own error text. `server` is a connection to the same server (any database
// selected).
void copyDatabase(Database& server, const ConnectionSettings& connection, const DatabaseCopy& copy);

}  // namespace zitra::db
