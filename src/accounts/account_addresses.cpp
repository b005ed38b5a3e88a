/*
 * Reads, writes and deletes the delivery addresses of an account in the table firmasevk. A row
 * travels as a map from column name to value, and its SIRANO decides whether a save updates it or
 * inserts it. Each row also carries a change counter, compared with the stored one before an
 * update or a single delete, so that a copy loaded earlier does not overwrite newer data. A save
 * marks the rows it inserts with a counter value, by which they can be matched to the window's
 * rows again if the answer to the commit is lost.
 */
#include "accounts/account_addresses.h"

#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::accounts {

const QStringList& addressColumns() {
    // The order of this list ties column names, question marks and bound values together in
    // saveAddresses, which walks it separately for each of them.
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD FIRKOD FIRMAADI ADRES1 SEMT ILCE SEHIR ULKE YETKILI TELEFON1 TELEFON2 FAX "
            "EMAIL ACIKLAMA USER")
            .split(QLatin1Char(' '));
    return columns;
}

// Fills four of the fifteen columns. The other eleven are absent from the map and are stored as
// empty text by saveAddresses.
AddressRow newAddress(const QString& company, double code, const QString& accountName, const QString& user) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("FIRKOD"), code},
            {QStringLiteral("FIRMAADI"), accountName},
            {QStringLiteral("USER"), user}};
}

std::vector<AddressRow> readAddresses(db::Database& db, const QString& company, double code) {
    return db.rows(
        QStringLiteral("SELECT * FROM firmasevk WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY FIRMAADI"),
        {company, code});
}

void saveAddresses(db::Database& db, const QString& company, double code, std::vector<AddressRow>& rows,
                   qlonglong mark) {
    for (AddressRow& row : rows) {
        // Company and account come from the arguments, whatever the row held, so a row made before
        // the account had its final code is stored under the right one.
        row.insert(QStringLiteral("SIRKOD"), company);
        row.insert(QStringLiteral("FIRKOD"), code);
        QVariantList values;
        for (const QString& column : addressColumns()) {
            const QVariant value = row.value(column);
            // FIRKOD is bound as a number and the other columns as text. A null or missing value
            // becomes an empty string, so no NULL is written to these columns.
            values.append(column == QLatin1String("FIRKOD")
                              ? QVariant(code)
                              : QVariant(value.isNull() ? QString() : value.toString()));
        }
        const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
        const QVariant sirano = row.value(QStringLiteral("SIRANO"));
        if (!sirano.isNull() && !sirano.toString().isEmpty()) {
            // An address as the card loaded it: another card's change or delete since is not written over
            // nor stored again from this card's copy.
            if (!db::lockUnchangedRow(db, QStringLiteral("firmasevk"),
                                      {{QStringLiteral("SIRKOD"), company},
                                       {QStringLiteral("SIRANO"), sirano},
                                       {QStringLiteral("FIRKOD"), code}},
                                      row.value(counter)))
                throw db::StaleWindow();
            QStringList assignments;
            for (const QString& column : addressColumns())
                assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
            assignments << db::raisedChangeCounter();
            // The raised counter brings no bound value of its own, so the three values of the
            // WHERE clause follow directly on the fifteen column values.
            values.append({company, sirano, code});
            db.exec(QStringLiteral("UPDATE firmasevk SET %1 WHERE SIRKOD = ? AND SIRANO = ? AND FIRKOD = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    values);
            // The row in memory follows the stored counter. With the old value the next save of
            // the same rows would be taken for a stale window.
            row.insert(counter, db::nextChangeCounter(row.value(counter)));
            continue;
        }
        QStringList names;
        QStringList marks;
        for (const QString& column : addressColumns()) {
            names << db::quoteIdentifier(column);
            marks << QStringLiteral("?");
        }
        // With a mark, all rows inserted by one save share the same counter value, which is what
        // adoptAddressesSavedWith searches for. Without one, each row draws its own first counter.
        const qlonglong first = mark != 0 ? mark : db::firstChangeCounter();
        names << db::quoteIdentifier(counter);
        marks << QStringLiteral("?");
        values.append(first);
        const db::Query query =
            db.exec(QStringLiteral("INSERT INTO firmasevk (%1) VALUES (%2)")
                        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values);
        row.insert(QStringLiteral("SIRANO"), query.lastInsertId());
        row.insert(counter, first);
    }
}

void adoptAddressesSavedWith(db::Database& db, const QString& company, double code, qlonglong mark,
                             std::vector<AddressRow>& rows) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    const std::vector<QVariantMap> inserted =
        db.rows(QStringLiteral("SELECT SIRANO, SURUM FROM firmasevk WHERE SIRKOD = ? AND FIRKOD = ? AND "
                               "SURUM = ? ORDER BY SIRANO"),
                {company, code, mark});
    // Pairs the two lists by position. If the window holds an address with SIRANO 7 and new ones
    // B, C and D, and the save had inserted 12 and 13, then B takes 12, C takes 13 and D stays
    // new. The order of the rows must therefore not change between the save and this call.
    std::size_t next = 0;
    for (AddressRow& row : rows) {
        if (next == inserted.size())
            break;
        const QVariant sirano = row.value(QStringLiteral("SIRANO"));
        if (!sirano.isNull() && !sirano.toString().isEmpty())
            continue;
        row.insert(QStringLiteral("SIRANO"), inserted[next].value(QStringLiteral("SIRANO")));
        row.insert(counter, inserted[next].value(counter));
        ++next;
    }
}

bool deleteAddress(db::Database& db, const QString& company, double code, const QVariant& sirano,
                   const QVariant& loaded) {
    // An address without a SIRANO was never stored, so there is nothing to delete and the database
    // is not asked.
    if (sirano.isNull() || sirano.toString().isEmpty())
        return false;
    return db::retryOnConflict(db, [&] {
        return db::deleteUnchangedRow(db, QStringLiteral("firmasevk"),
                                      {{QStringLiteral("SIRKOD"), company},
                                       {QStringLiteral("SIRANO"), sirano},
                                       {QStringLiteral("FIRKOD"), code}},
                                      loaded);
    });
}

// Removes the addresses without comparing counters and opens no transaction of its own. An account
// without addresses is no error.
void deleteAddresses(db::Database& db, const QString& company, double code) {
    db.exec(QStringLiteral("DELETE FROM firmasevk WHERE SIRKOD = ? AND FIRKOD = ?"), {company, code});
}

}  // namespace zitra::accounts
