/*
 * Keeps a window from overwriting a row that changed after it was loaded, by comparing a counter
 * column under a row lock. The lock functions read the stored counter with FOR UPDATE, compare it
 * with the loaded one and throw StaleWindow on a mismatch. That lock lasts only as long as the
 * transaction around it, so a caller of lockUnchangedRow opens one first and writes before
 * committing; deleteUnchangedRow opens its own. Table and column names enter the SQL through
 * quoteIdentifier, while key values are bound.
 */
#include "db/change_counter.h"

#include <QRandomGenerator>
#include <QStringList>

#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::db {

QString staleWindowMessage() {
    return QStringLiteral(
        "Bu belge siz açtıktan sonra başka bir pencereden değiştirildi; değişiklikleriniz kaydedilmedi. "
        "Belgeyi kapatıp yeniden açın.");
}

QString staleWindowTitle() {
    return QStringLiteral("Dikkat");
}

QString savedAlreadyMessage() {
    return QStringLiteral("Kayıt yapılmış.");
}

bool unchangedSince(const QVariant& stored, const QVariant& loaded) {
    return stored.toLongLong() == loaded.toLongLong();
}

// A null counter converts to 0, so the write stores 1, as raisedChangeCounter does for a NULL
// column.
QVariant nextChangeCounter(const QVariant& loaded) {
    return loaded.toLongLong() + 1;
}

qlonglong firstChangeCounter() {
    // Below 2^52, so that a counter read into a double (a document row keeps its numbers so) stays exact.
    return qlonglong(QRandomGenerator::system()->bounded(quint64(1) << 40, quint64(1) << 52));
}

qlonglong saveMark() {
    return firstChangeCounter();
}

StaleWindow::StaleWindow() : std::runtime_error(staleWindowMessage().toStdString()) {}

namespace {

// The condition naming the row by its key, and the key's values in the same order.
QString keyCondition(const QVariantMap& key, QVariantList& values) {
    // The map iterates in key order, not insertion order: SIRKOD and KODU give KODU first, in the
    // text and in the values alike. An empty map gives an empty condition.
    QStringList conditions;
    for (auto it = key.constBegin(); it != key.constEnd(); ++it) {
        conditions << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    return conditions.join(QStringLiteral(" AND "));
}

}  // namespace

std::optional<QVariant> lockChangeCounter(Database& db, const QString& table, const QVariantMap& key) {
    QVariantList values;
    const QString condition = keyCondition(key, values);
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE")
                                  .arg(quoteIdentifier(QString::fromLatin1(kChangeCounterColumn)),
                                       quoteIdentifier(table), condition),
                              values);
    if (rows.empty())
        return std::nullopt;
    // A row whose counter is NULL still returns a value, a null QVariant; only a missing row
    // returns nullopt.
    return rows.front().value(QString::fromLatin1(kChangeCounterColumn));
}

void requireUnchangedSince(const QVariant& stored, const QVariant& loaded) {
    if (!unchangedSince(stored, loaded))
        throw StaleWindow();
}

bool lockUnchangedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded) {
    const std::optional<QVariant> stored = lockChangeCounter(db, table, key);
    if (!stored)
        return false;
    requireUnchangedSince(*stored, loaded);
    return true;
}

bool deleteUnchangedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded) {
    Transaction transaction(db);
    // The comparison and the DELETE share one transaction, so no other connection can raise the
    // counter between them.
    if (!lockUnchangedRow(db, table, key, loaded))
        return false;
    QVariantList values;
    const QString condition = keyCondition(key, values);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(table), condition), values);
    transaction.commit();
    return true;
}

std::optional<QVariantMap> rowSavedWith(Database& db, const QString& table, const QVariantMap& scope,
                                        const QStringList& keyColumns, qlonglong mark) {
    QVariantList values;
    QString condition = keyCondition(scope, values);
    if (!condition.isEmpty())
        condition += QStringLiteral(" AND ");
    condition += quoteIdentifier(QString::fromLatin1(kChangeCounterColumn)) + QStringLiteral(" = ?");
    // Bound last because its placeholder ends the condition, after those of the scope.
    values << mark;
    QStringList columns;
    for (const QString& column : keyColumns) columns << quoteIdentifier(column);
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                  .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(table), condition),
                              values);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QString raisedChangeCounter() {
    const QString column = quoteIdentifier(QString::fromLatin1(kChangeCounterColumn));
    // COALESCE is needed because NULL + 1 stays NULL in SQL, and the counter would never start.
    return QStringLiteral("%1 = COALESCE(%1, 0) + 1").arg(column);
}

QString raisedChangeCounterUnless(const QString& unchanged) {
    const QString column = quoteIdentifier(QString::fromLatin1(kChangeCounterColumn));
    // With a stored 7, a true condition keeps 7 and a false one gives 8. A condition that comes
    // out NULL counts as false in IF, so it raises the counter too.
    return QStringLiteral("%1 = IF(%2, %1, COALESCE(%1, 0) + 1)").arg(column, unchanged);
}

namespace {

bool sameStoredValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // An integer 5 equals a double 5.0 here.
    if (format::holdsNumber(a) && format::holdsNumber(b))
        return a.toDouble() == b.toDouble();
    // A figure the driver gives as text (a decimal column) against the number a write stored in it.
    if (format::holdsNumber(a) || format::holdsNumber(b)) {
        // The text "12.50" equals the number 12.5; text that does not parse, the empty string
        // included, equals no number, not even 0.
        bool aIsFigure = false;
        bool bIsFigure = false;
        const double x = a.toString().toDouble(&aIsFigure);
        const double y = b.toString().toDouble(&bIsFigure);
        return aIsFigure && bIsFigure && x == y;
    }
    return a.toString() == b.toString();
}

}  // namespace

// A column absent from a map reads as null, so it matches NULL or a column absent from the other
// map.
bool sameStoredValues(const QVariantMap& a, const QVariantMap& b, const QStringList& columns) {
    for (const QString& column : columns)
        if (!sameStoredValue(a.value(column), b.value(column)))
            return false;
    return true;
}

}  // namespace zitra::db
