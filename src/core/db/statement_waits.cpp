#include "db/statement_waits.h"

namespace zitra::db {

int waitSecondsOf(LongWork work) {
    switch (work) {
        case LongWork::ReportListing:
            // A listing over a year of movements on a busy server takes minutes, never a quarter of an hour.
            return 900;
        case LongWork::YearEnd:
        case LongWork::TableMaintenance:
        case LongWork::SchemaStep:
            // A table's copy, rebuild or new column takes as long as the table is large.
            return 0;
    }
    return 0;
}

LongStatements::LongStatements(Database& db, LongWork work) : db_(db), before_(db.statementWait()) {
    db_.setStatementWait(waitSecondsOf(work));
}

LongStatements::~LongStatements() {
    db_.setStatementWait(before_);
}

ConnectionSettings forLongWork(ConnectionSettings connection, LongWork work) {
    connection.readTimeoutSeconds = waitSecondsOf(work);
    return connection;
}

}  // namespace zitra::db
