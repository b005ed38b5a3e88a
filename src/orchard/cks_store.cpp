/*
 * Reads, writes and deletes the registry rows of table cks, within one company. Saving and
 * deleting check the row against the change counter it was loaded with, and both run inside a
 * retry for conflicts, so their work can be repeated from the start. A save writes the caller's
 * mark as the new counter, and cksPlace describes where such a save can be found again.
 */
#include "orchard/cks_store.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/transaction.h"

namespace zitra::orchard {

namespace {

// What a row writes besides its company; IDNO comes from the store.
const QStringList& cksWrittenColumns() {
    // One list serves the select, the update and the insert, so a column added here reaches all
    // three.
    static const QStringList columns = QStringLiteral(
                                           "SOZLESMENO CARIKODU CARIUNVANI MALKODU MALADI MIKTAR TUTAR "
                                           "CKSNO ACIKLAMA")
                                           .split(QLatin1Char(' '));
    return columns;
}

// The three number columns turn null or empty into 0. The others are written as text fitted to
// their column, or as a null string: a new row without MIKTAR and TUTAR stores 0 and null.
QVariantMap cksWrittenValues(db::Database& db, const QVariantMap& row) {
    QVariantMap values;
    for (const QString& column : cksWrittenColumns()) {
        const QVariant value = row.value(column);
        if (column == QLatin1String("SOZLESMENO") || column == QLatin1String("CARIKODU") ||
            column == QLatin1String("MIKTAR"))
            values.insert(column, value.isNull() || value.toString().isEmpty() ? 0.0 : value.toDouble());
        else if (value.isNull())
            values.insert(column, QVariant(QMetaType(QMetaType::QString)));
        else
            values.insert(column, db::fitToColumn(db, QStringLiteral("cks"), column, value.toString()));
    }
    return values;
}

}  // namespace

// The counter is read along with the row because saving and deleting need it back as proof of what
// was loaded.
const QStringList& cksColumns() {
    static const QStringList columns = QStringList{QStringLiteral("IDNO"), QStringLiteral("SIRKOD")} +
                                       cksWrittenColumns() +
                                       QStringList{QString::fromLatin1(db::kChangeCounterColumn)};
    return columns;
}

std::vector<QVariantMap> contractCksRows(db::Database& db, const QString& company, double contractNumber) {
    return db.rows(QStringLiteral("SELECT %1 FROM cks WHERE SIRKOD = ? AND SOZLESMENO = ? ORDER BY IDNO")
                       .arg(cksColumns().join(QStringLiteral(", "))),
                   {company, contractNumber});
}

// Returns the row's IDNO, given or new. Two counters are in play: the one in row is what was
// loaded and is compared, while mark is what gets stored.
qlonglong saveCksRow(db::Database& db, const QString& company, const QVariantMap& row, qlonglong mark) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    QVariantMap values = cksWrittenValues(db, row);
    values.insert(counter, mark);
    const qlonglong id = row.value(QStringLiteral("IDNO")).toLongLong();
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // Set inside the retried block, so a repeated attempt starts from the given id and not
        // from an earlier attempt's insert.
        qlonglong saved = id;
        if (id > 0) {
            // The row as the grid loaded it: another window's change or delete since is not written over
            // nor stored again from this window's copy.
            if (!db::lockUnchangedRow(
                    db, QStringLiteral("cks"),
                    {{QStringLiteral("SIRKOD"), company},
                     {QStringLiteral("IDNO"), id},
                     {QStringLiteral("SOZLESMENO"), values.value(QStringLiteral("SOZLESMENO"))}},
                    row.value(counter)))
                throw db::StaleWindow();
            // The parameters have to follow the assignments in order, with company and id last for
            // the WHERE. The contract number and counter need no second test there, as the row was
            // locked in this same transaction.
            QStringList assignments;
            QVariantList params;
            for (const QString& column : cksWrittenColumns() + QStringList{counter}) {
                assignments << column + QStringLiteral(" = ?");
                params << values.value(column);
            }
            db.exec(QStringLiteral("UPDATE cks SET %1 WHERE SIRKOD = ? AND IDNO = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    params + QVariantList{company, id});
        } else {
            QVariantMap inserted = values;
            inserted.insert(QStringLiteral("SIRKOD"), company);
            db::insertRow(db, QStringLiteral("cks"),
                          QStringList{QStringLiteral("SIRKOD")} + cksWrittenColumns() + QStringList{counter},
                          inserted);
            // The server keeps this value per connection, so it is read on the same db before any
            // other insert.
            saved = db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
        }
        transaction.commit();
        return saved;
    });
}

// IDNO and SOZLESMENO are the key values CksBox puts back into its row after reading a save back.
db::RowPlace cksPlace(const QString& company) {
    return {QStringLiteral("cks"),
            {{QStringLiteral("SIRKOD"), company}},
            {QStringLiteral("IDNO"), QStringLiteral("SOZLESMENO")}};
}

// An id of 0 stands for a row not stored yet: the answer is false and the database is not touched.
bool deleteCksRow(db::Database& db, const QString& company, qlonglong id, double contractNumber,
                  const QVariant& loaded) {
    if (id <= 0)
        return false;
    return db::retryOnConflict(db, [&] {
        return db::deleteUnchangedRow(db, QStringLiteral("cks"),
                                      {{QStringLiteral("SIRKOD"), company},
                                       {QStringLiteral("IDNO"), id},
                                       {QStringLiteral("SOZLESMENO"), contractNumber}},
                                      loaded);
    });
}

}  // namespace zitra::orchard
