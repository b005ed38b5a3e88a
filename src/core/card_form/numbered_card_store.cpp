/*
 * Writes and deletes cards keyed by company and number. Storing runs in one transaction that is
 * repeated on a conflict: a loaded card first locks its row and checks the change counter, then
 * updates it, while a fresh card, or one whose row is gone, is inserted and moves to a higher
 * number if its own is taken.
 */
#include "card_form/numbered_card_store.h"

#include <algorithm>
#include <stdexcept>

#include "db/change_counter.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::card_form {

namespace {

// Names cannot be bound as parameters, so they are checked and quoted before they enter the SQL
// text; values go through the placeholders.
QString quoted(const QString& name) {
    if (!db::isPlainIdentifier(name))
        throw std::invalid_argument("numbered card: not a name: " + name.toStdString());
    return db::quoteIdentifier(name);
}

// Null and empty text are blank; a 0 is a value and is kept.
bool isBlank(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariantMap keyOf(const NumberedCardTable& table, const QString& company, double number) {
    return {{table.companyColumn, company}, {table.numberColumn, number}};
}

// Goes by the table's columns: further entries of the record are dropped, and a missing one is
// written as null. A blank number column becomes 0 on insert but null on update.
QVariantMap rowOf(const NumberedCardTable& table, const NumberedCard& card, bool fresh) {
    QVariantMap row;
    for (const QString& column : table.columns) {
        QVariant value = card.record.value(column);
        if (isBlank(value))
            value = fresh && table.numberColumns.contains(column) ? QVariant(0.0) : QVariant();
        row.insert(column, value);
    }
    return row;
}

void updateRow(db::Database& db, const NumberedCardTable& table, const QString& company, double number,
               QVariantMap row, qlonglong mark) {
    row.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
    QStringList sets;
    QVariantList params;
    // Names and values are gathered in the same pass, so each placeholder meets its value; company
    // and number follow for the WHERE clause.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    params << company << number;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                .arg(quoted(table.table), sets.join(QStringLiteral(", ")), quoted(table.companyColumn),
                     quoted(table.numberColumn)),
            params);
}

double insertFresh(db::Database& db, const NumberedCardTable& table, const QString& company, double wanted,
                   QVariantMap row, qlonglong mark) {
    row.insert(table.companyColumn, company);
    row.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
    QStringList columns = row.keys();
    columns << table.numberColumn;
    // A card without a number reads as 0 here and gets the next free one.
    double number = wanted >= 1 ? wanted : table.nextNumber(db, company);
    db::retryOnDuplicate(
        [&] {
            row.insert(table.numberColumn, number);
            db::insertRow(db, table.table, columns, row);
        },
        [&] { number = std::max(number + 1, table.nextNumber(db, company)); }, 200);
    return number;
}

}  // namespace

double nextNumberOf(db::Database& db, const QString& table, const QString& numberColumn,
                    const QString& companyColumn, const QString& company) {
    const auto rows = db.rows(QStringLiteral("SELECT MAX(%1) AS highest FROM %2 WHERE %3 = ?")
                                  .arg(quoted(numberColumn), quoted(table), quoted(companyColumn)),
                              {company});
    // MAX over no rows gives one row holding null, hence 1; a highest of 41 gives 42.
    const QVariant highest = rows.empty() ? QVariant() : rows.front().value(QStringLiteral("highest"));
    return highest.isNull() ? 1 : highest.toDouble() + 1;
}

double storeNumberedCard(db::Database& db, const NumberedCardTable& table, const QString& company,
                         const NumberedCard& card) {
    const double number = card.record.value(table.numberColumn).toDouble();
    // Drawn outside the retried part, so each attempt writes the same mark.
    const qlonglong mark = card.mark != 0 ? card.mark : db::saveMark();
    return db::retryOnConflict(db, [&] {
        // A fresh card is one insert too (a number taken meanwhile is read again before the next one), but in
        // a transaction of its own: its commit is then the one step whose lost answer the window reads back.
        db::Transaction transaction(db);
        double written = number;
        // A fresh card skips the lock. False for a stored card means its row is gone, and it is
        // inserted again starting from the number it had.
        if (card.stored &&
            db::lockUnchangedRow(db, table.table, keyOf(table, company, number), card.changeCounter))
            updateRow(db, table, company, number, rowOf(table, card, false), mark);
        else
            written = insertFresh(db, table, company, number, rowOf(table, card, true), mark);
        transaction.commit();
        return written;
    });
}

bool deleteNumberedCard(db::Database& db, const NumberedCardTable& table, const QString& company,
                        const NumberedCard& card) {
    if (!card.stored)
        return false;
    return db::deleteUnchangedRow(db, table.table,
                                  keyOf(table, company, card.record.value(table.numberColumn).toDouble()),
                                  card.changeCounter);
}

}  // namespace zitra::card_form
