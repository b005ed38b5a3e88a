/*
 * Shared groundwork of the year-end steps: it finds and checks the two databases, builds quoted
 * table names, wraps the writing in a transaction and computes the gauge. checkNewYear() comes
 * first, as its result holds the names that the later statements are built from.
 */
#include "tools/year-end/carry_over.h"

#include <cmath>

#include "db/server_databases.h"
#include "db/transaction.h"
#include "tools/year-end/year_end_names.h"

namespace zitra::year_end {

// Database and table are quoted apart with the dot outside; quoted as one they would be a single
// identifier.
QString YearDatabases::currentTable(const QString& table) const {
    return db::quoteIdentifier(current) + QLatin1Char('.') + db::quoteIdentifier(table);
}

QString YearDatabases::nextTable(const QString& table) const {
    return db::quoteIdentifier(next) + QLatin1Char('.') + db::quoteIdentifier(table);
}

QString yearSlipDescription(int year) {
    return QStringLiteral("%1 Devir Fişi").arg(year);
}

NewYearCheck checkNewYear(db::Database& server, const QString& settingsDatabase, int year) {
    // Starts as Refused, so the later early returns only need to fill in the text.
    NewYearCheck check;
    const QString next = db::findDatabase(server, newYearDatabaseName(year));
    if (next.isEmpty()) {
        check.refusal = QStringLiteral(
                            "%1 Yılı veritabanı oluşturulmamış. Önce yeni yıl için veritabanını "
                            "yaratınız.")
                            .arg(year);
        check.outcome = NewYearCheck::Outcome::NoNewDatabase;
        return check;
    }
    const QString current = db::findDatabase(server, settingsDatabase);
    if (current.isEmpty()) {
        check.refusal =
            QStringLiteral("Ayarlardaki veritabanı sunucuda bulunamadı: %1").arg(settingsDatabase);
        return check;
    }
    // Names that differ only in case count as the same database.
    if (current.compare(next, Qt::CaseInsensitive) == 0) {
        check.refusal = QStringLiteral(
                            "Ayarlar zaten %1 veritabanını gösteriyor. Devir, biten yılın "
                            "veritabanından yapılmalıdır!")
                            .arg(newYearDatabaseName(year));
        return check;
    }
    check.outcome = NewYearCheck::Outcome::Ready;
    check.databases = YearDatabases{current, next};
    return check;
}

void inCarryOverTransaction(db::Database& db, const std::function<void()>& work) {
    // Without SESSION this applies only to the next transaction, so it must stay directly before
    // the one opened here.
    db.execStatic(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    db::Transaction transaction(db);
    work();
    // Not reached when work() throws, so a failed step is never committed.
    transaction.commit();
}

int gaugePercent(qsizetype done, qsizetype count) {
    // Nothing to do counts as finished, which also avoids dividing by zero; 2 of 3 gives 67.
    return count <= 0 ? 100 : int(std::lround(double(done) * 100.0 / double(count)));
}

}  // namespace zitra::year_end
