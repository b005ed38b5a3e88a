#pragma once

// What the database layer sets on, and reads from, the client library's connection under Qt's driver: how
// long a read or a write waits for the server, the probes of an idle TCP link, and the connection's number on
// the server.

#include <QSqlDatabase>
#include <optional>

namespace zitra::db {

// Changes how long each read and write of the open connection `db` waits for the server, in seconds (0: as
// long as it takes), from `current` to `seconds`; the next statement waits so. The library reads the wait
// when each read starts, so the connection stays as it is otherwise. False, with nothing changed, when `db`
// is not the client library's connection or its wait does not read back as `current` (a library laid out
// otherwise than this code knows).
bool changeWait(const QSqlDatabase& db, int current, int seconds);

// Has the system probe the open connection's TCP link while nothing comes, and give up on data the server
// does not acknowledge: a link gone silent under a statement that may wait as long as it takes (a repair, a
// year-end copy) ends within about a minute instead of the system's hours. A local socket is left as it is.
void probeSilentLink(const QSqlDatabase& db);

// The open connection's socket; none for another driver or a closed connection.
std::optional<int> socketOf(const QSqlDatabase& db);

}  // namespace zitra::db
