#include "testing/query_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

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

// Every index condition of a plan written as JSON, in the plan's order.
void collectIndexConditions(const QJsonValue& value, QStringList& found) {
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) collectIndexConditions(item, found);
        return;
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("index_condition"))
            found << it.value().toString();
        else
            collectIndexConditions(it.value(), found);
    }
}

// The session's count of the reads its tables answered, of every kind (first, by key, next, previous, by
// position, next in a scan).
qint64 sessionReads(db::Database& db) {
    return db
        .scalar(QStringLiteral("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE "
                               "VARIABLE_NAME LIKE 'HANDLER\\_READ\\_%'"))
        .toLongLong();
}

}  // namespace

qint64 rowsRead(db::Database& db, const std::function<void()>& work) {
    // The count's own reading reads a table of the counters too: what two readings in a row differ by.
    const qint64 first = sessionReads(db);
    const qint64 own = sessionReads(db) - first;
    const qint64 before = sessionReads(db);
    work();
    return sessionReads(db) - before - own;
}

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

QStringList indexConditions(db::Database& db, const RanStatement& statement) {
    // A plan written as JSON is one long text, which a prepared statement's result does not carry whole: the
    // server prepares the EXPLAIN itself from a variable, runs it with the values in variables and answers it
    // as text.
    db.exec(QStringLiteral("SET @zitra_plan = ?"), {QStringLiteral("EXPLAIN FORMAT=JSON ") + statement.sql});
    QStringList values;
    for (qsizetype i = 0; i < statement.params.size(); ++i) {
        values << QStringLiteral("@zitra_plan_%1").arg(i);
        db.exec(QStringLiteral("SET %1 = ?").arg(values.last()), {statement.params[i]});
    }
    db.execStatic(QStringLiteral("PREPARE zitra_plan FROM @zitra_plan"));
    QSqlQuery plan(db.handle());
    const bool ran =
        plan.exec(QStringLiteral("EXECUTE zitra_plan") +
                  (values.isEmpty() ? QString() : QStringLiteral(" USING ") + values.join(u", ")));
    QStringList found;
    while (ran && plan.next())
        collectIndexConditions(QJsonDocument::fromJson(plan.value(0).toString().toUtf8()).object(), found);
    db.execStatic(QStringLiteral("DEALLOCATE PREPARE zitra_plan"));
    if (!ran)
        throw std::runtime_error("EXPLAIN failed: " + plan.lastError().text().toStdString());
    return found;
}

}  // namespace zitra::testing
