/*
 * Builds the statements of a one-row save and settles a save whose commit got no answer. The mark
 * ties the two halves together: updates and inserts store it as the row's counter, and settle()
 * later searches for that same value to learn whether the write landed. The remembered save lives
 * in the window's OneRowSave object, so settle() has to run before the next write for its answer
 * to be of use.
 */
#include "db/one_row_save.h"

#include "db/commit_in_doubt.h"
#include "db/header_reservation.h"

namespace zitra::db {

namespace {

void requireColumnNames(const QVariantMap& columns) {
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        if (!isColumnName(it.key()))
            throw std::invalid_argument("one row save: not a column: " + it.key().toStdString());
}

}  // namespace

bool updateLoadedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded,
                     const QVariantMap& values, qlonglong mark) {
    // Table and column names are spliced into the SQL text, where no value can be bound, so they
    // are checked before the row is locked.
    if (!isPlainIdentifier(table))
        throw std::invalid_argument("one row save: not a table: " + table.toStdString());
    requireColumnNames(values);
    requireColumnNames(key);
    if (!lockUnchangedRow(db, table, key, loaded))
        return false;
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Key columns stay as they are, and a counter among the values gives way to the mark: key
        // {A} with values {A, B, counter} sets only B and the counter.
        if (key.contains(it.key()) || it.key() == QLatin1String(kChangeCounterColumn))
            continue;
        sets << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    sets << quoteIdentifier(QString::fromLatin1(kChangeCounterColumn)) + QStringLiteral(" = ?");
    params << mark;
    QStringList conditions;
    // The key's values are bound last, since the marks of WHERE follow those of SET.
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        conditions << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")),
                     conditions.join(QStringLiteral(" AND "))),
            params);
    return true;
}

void insertMarkedRow(Database& db, const QString& table, const QVariantMap& values, qlonglong mark) {
    QVariantMap row = values;
    // Replaces a counter the values may already carry.
    row.insert(QString::fromLatin1(kChangeCounterColumn), mark);
    insertRow(db, table, row.keys(), row);
}

std::optional<QVariantMap> savedAt(Database& db, const RowPlace& place, qlonglong mark) {
    return rowSavedWith(db, place.table, place.scope, place.keyColumns, mark);
}

std::optional<StoodSave> OneRowSave::settle(Database& db, const QVariantMap& shownNow) {
    if (!pending_)
        return std::nullopt;
    // Read before the save is let go, so that a read that throws leaves it pending for another
    // try.
    const std::optional<QVariantMap> found = savedAt(db, pending_->place, pending_->mark);
    const Pending save = *std::exchange(pending_, std::nullopt);
    if (!found)
        return std::nullopt;
    // Columns of both sides are compared: {A, B} then and {A, C} now checks A, C and B, so a field
    // present on one side only is not passed over.
    QStringList columns = shownNow.keys();
    for (const QString& column : save.shown.keys())
        if (!columns.contains(column))
            columns << column;
    return StoodSave{*found, save.mark, !sameStoredValues(save.shown, shownNow, columns)};
}

void OneRowSave::remember(const DbError& error, const RowPlace& place, const QVariantMap& shown,
                          qlonglong mark) {
    // A failure of another kind also drops a save remembered earlier.
    if (isCommitInDoubt(error))
        pending_ = Pending{place, shown, mark};
    else
        pending_.reset();
}

QString staleRowMessage(const std::vector<FieldChange>& changes) {
    QStringList named;
    for (const FieldChange& change : changes) named << change.caption + QStringLiteral(": ") + change.value;
    return QStringLiteral(
               "Bu satır siz okuduktan sonra başka bir pencereden değiştirildi; değişikliğiniz (%1) "
               "kaydedilmedi. Satır kayıtlı haliyle yeniden gösteriliyor.")
        .arg(named.join(QStringLiteral(", ")));
}

}  // namespace zitra::db
