#pragma once

// How long the programs' statements wait for the server: a window's statements as long as the connection's
// time-out, the work known to take the server longer as declared here, each in one place.

#include "db/database.h"

namespace zitra::db {

// A statement of a program's connection that the server leaves unanswered this long fails as a lost
// connection: a link gone silent holds a window no longer.
inline constexpr int kWindowWaitSeconds = 30;

// Work whose statements are known to take the server longer than a window's wait.
enum class LongWork {
    ReportListing,     // a report's listing and the datasets its print reads
    YearEnd,           // the year-end copy into the new database and the carry-over into it
    TableMaintenance,  // check, repair and optimise of every table
    SchemaStep,        // the schema step's tables and columns, on a database of years
};

// Seconds one read or write of `work` may wait for the server; 0: as long as it takes (the link's own probes,
// db/client_connection.h, still end one gone silent).
int waitSecondsOf(LongWork work);

// While it lives, the statements `db` runs wait as `work` declares; then as before.
class LongStatements {
  public:
    LongStatements(Database& db, LongWork work);
    ~LongStatements();
    LongStatements(const LongStatements&) = delete;
    LongStatements& operator=(const LongStatements&) = delete;

  private:
    Database& db_;
    int before_;
};

// `connection` for a connection opened for `work` alone.
ConnectionSettings forLongWork(ConnectionSettings connection, LongWork work);

}  // namespace zitra::db
