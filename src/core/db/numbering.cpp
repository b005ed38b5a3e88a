#include "db/numbering.h"

#include <algorithm>
#include <stdexcept>

namespace zitra::db {

namespace {

void requirePlain(const QString& identifier) {
    if (!isPlainIdentifier(identifier))
        throw std::invalid_argument("numbering: not a plain identifier: " + identifier.toStdString());
}

}  // namespace

double nextNumber(Database& db, const NumberSeries& series) {
    requirePlain(series.table);
    requirePlain(series.column);
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                      .arg(quoteIdentifier(series.column), quoteIdentifier(series.table));
    QVariantList params;
    for (std::size_t i = 0; i < series.scope.size(); ++i) {
        requirePlain(series.scope[i].first);
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               quoteIdentifier(series.scope[i].first) + QStringLiteral(" = ?");
        params << series.scope[i].second;
    }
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
