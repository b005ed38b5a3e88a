#include "db/numbering.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace zitra::db {

namespace {

void requirePlain(const QString& identifier) {
    if (!isPlainIdentifier(identifier))
        throw std::invalid_argument("numbering: not a plain identifier: " + identifier.toStdString());
}

// The series' scope as the statement's WHERE, its columns named through `qualifier` ("n." or none), their
// values added to `params`.
QString scopeCondition(const NumberSeries& series, const QString& qualifier, QVariantList& params) {
    QString sql;
    for (std::size_t i = 0; i < series.scope.size(); ++i) {
        requirePlain(series.scope[i].first);
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + qualifier +
               quoteIdentifier(series.scope[i].first) + QStringLiteral(" = ?");
        params << series.scope[i].second;
    }
    return sql;
}

}  // namespace

double nextNumber(Database& db, const NumberSeries& series) {
    requirePlain(series.table);
    requirePlain(series.column);
    QVariantList params;
    const QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                            .arg(quoteIdentifier(series.column), quoteIdentifier(series.table)) +
                        scopeCondition(series, QString(), params);
    return db.scalar(sql, params).toDouble();
}

void retryOnDuplicate(const std::function<void()>& insert, const std::function<void()>& advance,
                      int maxAttempts) {
    for (int attempt = 1;; ++attempt) {
        try {
            insert();
            return;
        } catch (const DbError& error) {
            if (!error.isDuplicateKey() || attempt >= maxAttempts)
                throw;
            advance();
        }
    }
}

double insertWithNextNumber(Database& db, const NumberSeries& series,
                            const std::function<void(double)>& insertRow, int maxAttempts) {
    // The read may come from an older snapshot inside a long transaction; the unique key, not the read,
    // decides, and a collision moves on to the next number.
    double number = nextNumber(db, series);
    retryOnDuplicate([&] { insertRow(number); },
                     [&] { number = std::max(number + 1, nextNumber(db, series)); }, maxAttempts);
    return number;
}

double insertNumberedRow(Database& db, const NumberSeries& series, const QVariantMap& values,
                         int maxAttempts) {
    requirePlain(series.table);
    requirePlain(series.column);
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == series.column)
            continue;
        requirePlain(it.key());
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    const QString table = quoteIdentifier(series.table);
    const QString column = quoteIdentifier(series.column);
    const QString plainInsert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, (columns + QStringList{column}).join(u", "),
                                         (marks + QStringList{QStringLiteral("?")}).join(u", "));
    // The server hands the number back as the statement's insert id, which holds whole numbers of 1 and more
    // only: a series whose highest number is another (a code typed with a fraction) writes no row here and is
    // numbered by a read and an insert instead.
    const QString next = QStringLiteral("COALESCE(MAX(n.%1), 0) + 1").arg(column);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 n")
                      .arg(table, (columns + QStringList{column}).join(u", "),
                           (marks + QStringList{QStringLiteral("LAST_INSERT_ID(%1)").arg(next)}).join(u", "));
    QVariantList scopeParams;
    sql += scopeCondition(series, QStringLiteral("n."), scopeParams);
    sql += QStringLiteral(" HAVING %1 >= 1 AND %1 = FLOOR(%1)").arg(next);
    std::optional<double> number;
    retryOnDuplicate(
        [&] {
            const Query inserted = db.exec(sql, params + scopeParams);
            if (inserted.numRowsAffected() > 0)
                number = inserted.lastInsertId().toDouble();
        },
        [] {}, maxAttempts);
    if (number && *number >= 1)
        return *number;
    if (number)
        throw DbError(QStringLiteral("numbering: the inserted row's number was not handed back"));
    return insertWithNextNumber(
        db, series, [&](double taken) { db.exec(plainInsert, params + QVariantList{taken}); }, maxAttempts);
}

double insertAtOrNext(Database& db, const NumberSeries& series, double wanted,
                      const std::function<void(double)>& insertRow, int maxAttempts) {
    if (wanted < 1)
        return insertWithNextNumber(db, series, insertRow, maxAttempts);
    double number = wanted;
    retryOnDuplicate([&] { insertRow(number); },
                     [&] { number = std::max(number + 1, nextNumber(db, series)); }, maxAttempts);
    return number;
}

}  // namespace zitra::db
