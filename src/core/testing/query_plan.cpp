#include "testing/query_plan.h"

namespace zitra::testing {

std::vector<RanStatement> statementsRun(db::Database& db, const std::function<void()>& work) {
    std::vector<RanStatement> ran;
    db.setStatementHook([&](const QString& sql, const QVariantList& params) {
        ran.push_back({sql, params});
    });
    try {
        work();
    } catch (...) {
        db.setStatementHook({});
        throw;
    }
    db.setStatementHook({});
    return ran;
}

namespace {

// The server's count of the statements the session received, this reading of it included.
qlonglong sessionQuestions(db::Database& db) {
    return db
        .scalar(QStringLiteral(
            "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'QUESTIONS'"))
        .toLongLong();
}

}  // namespace

int roundTrips(db::Database& db, const std::function<void()>& work) {
    const qlonglong before = sessionQuestions(db);
    work();
    return int(sessionQuestions(db) - before - 1);
}

QStringList indexesRead(db::Database& db, const QString& sql, const QVariantList& params) {
    QStringList read;
    for (const QVariantMap& row : db.rows(QStringLiteral("EXPLAIN ") + sql, params))
        read << row.value(QStringLiteral("table")).toString() + QLatin1Char(':') +
                    row.value(QStringLiteral("key")).toString();
    return read;
}

QStringList indexesRead(db::Database& db, const RanStatement& statement) {
    return indexesRead(db, statement.sql, statement.params);
}

QStringList wholeTableReads(db::Database& db, const std::vector<RanStatement>& ran) {
    QStringList whole;
    for (const RanStatement& statement : ran) {
        for (const QString& read : indexesRead(db, statement)) {
            // A row without a table is the server answering without reading one (nothing can match).
            if (read.endsWith(QLatin1Char(':')) && read != QStringLiteral(":"))
                whole << read + QLatin1Char(' ') + statement.sql;
        }
    }
    return whole;
}

bool readsIndexesOnly(db::Database& db, const RanStatement& statement) {
    for (const QVariantMap& row : db.rows(QStringLiteral("EXPLAIN ") + statement.sql, statement.params)) {
        const QStringList notes = row.value(QStringLiteral("Extra")).toString().split(QStringLiteral("; "));
        if (!notes.contains(QStringLiteral("Using index")))
            return false;
    }
    return true;
}

bool testsConditionOnIndex(db::Database& db, const RanStatement& statement) {
    for (const QVariantMap& row : db.rows(QStringLiteral("EXPLAIN ") + statement.sql, statement.params)) {
        const QStringList notes = row.value(QStringLiteral("Extra")).toString().split(QStringLiteral("; "));
        if (!notes.contains(QStringLiteral("Using index")) &&
            !notes.contains(QStringLiteral("Using index condition")))
            return false;
    }
    return true;
}

}  // namespace zitra::testing
