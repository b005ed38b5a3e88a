/*
 * Reads the account a document's header names, with its ledger balance, and copies its details
 * into the header. The source says which table the card comes from, and its renamed columns let
 * the rest of the code read another table's card like an account card. A save takes card, balance
 * and the document's own movement from one statement: accountStandingSelect writes its text, the
 * caller binds the values in the order of the marks, and standingOfRow takes the row apart by
 * position. The select and the reading must therefore change together.
 */
#include "documents/family/account_entry.h"

#include <algorithm>
#include <cmath>

#include "accounts/account_ledger.h"
#include "db/primary_key.h"
#include "documents/family/document_store.h"
#include "ledger/ledger_service.h"

namespace zitra::documents {

// With {"FIRMAADI", "ADI"} the value of ADI is added under FIRMAADI and ADI itself stays. A value
// already held under the new name is replaced, and a column the row lacks gives an invalid value.
void nameAsAccount(QVariantMap& card, const AccountSource& source) {
    for (const auto& [name, column] : source.renamed) card.insert(name, card.value(column));
}

std::optional<QVariantMap> findAccount(db::Database& db, const QString& company, double code,
                                       const AccountSource& source) {
    // Table and column names can't be bound as values, so they are quoted and set into the text;
    // company and code are bound.
    auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND %2 = ?")
                            .arg(db::quoteIdentifier(source.table), db::quoteIdentifier(source.keyColumn)),
                        {company, code});
    if (rows.empty())
        return std::nullopt;
    nameAsAccount(rows.front(), source);
    return rows.front();
}

AccountFigures accountFigures(db::Database& db, const QString& company, double code) {
    return accounts::accountFigures(db, company, code);
}

namespace {

// Each side gets its own COALESCE because a NULL on either one makes the whole difference NULL,
// and SUM would skip the row. A row with BORC 100 and ALACAK NULL must count as 100.
QString ledgerAmount(LedgerAmounts amounts) {
    return amounts == LedgerAmounts::Currency
               ? QStringLiteral("COALESCE(DOVIZBORC, 0) - COALESCE(DOVIZALACAK, 0)")
               : QStringLiteral("COALESCE(BORC, 0) - COALESCE(ALACAK, 0)");
}

}  // namespace

// FISNO is matched together with ISLEMTURU, so a document of another movement with the same number
// is not counted. SUM over no rows is NULL, which the outer COALESCE turns into 0 for a document
// without ledger rows.
double ownMovementOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                     double number, const QString& movement, LedgerAmounts amounts) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(%2), 0) FROM %1 "
                               "WHERE SIRKOD = ? AND FIRKOD = ? AND FISNO = ? AND ISLEMTURU = ?")
                    .arg(db::quoteIdentifier(ledgerTable), ledgerAmount(amounts)),
                {company, account, number, movement})
        .toDouble();
}

// The sum includes rows the document itself has already posted. To judge the account without them,
// take ownMovementOf with the same amounts off it: a balance of 500 with an own movement of 200
// leaves 300.
double ledgerBalanceOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                       LedgerAmounts amounts) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(%2), 0) FROM %1 WHERE SIRKOD = ? AND FIRKOD = ?")
                    .arg(db::quoteIdentifier(ledgerTable), ledgerAmount(amounts)),
                {company, account})
        .toDouble();
}

// SUM passes over NULLs, so the two plain sums need no inner COALESCE, but the difference does.
// Rows of (100, NULL) and (NULL, 30) give debits 100, credits 30 and balance 70.
LedgerSums ledgerSumsOf(db::Database& db, const QString& ledgerTable, const QString& company,
                        double account) {
    const auto rows = db.rows(
        QStringLiteral("SELECT COALESCE(SUM(BORC), 0) AS BORCLAR, COALESCE(SUM(ALACAK), 0) AS ALACAKLAR, "
                       "COALESCE(SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), 0) AS BAKIYE FROM %1 "
                       "WHERE SIRKOD = ? AND FIRKOD = ?")
            .arg(db::quoteIdentifier(ledgerTable)),
        {company, account});
    if (rows.empty())
        return {};
    const QVariantMap& row = rows.front();
    return {row.value(QStringLiteral("BORCLAR")).toDouble(),
            row.value(QStringLiteral("ALACAKLAR")).toDouble(),
            row.value(QStringLiteral("BAKIYE")).toDouble()};
}

StandingSelect accountStandingSelect(db::Database& db, const QString& ledgerTable,
                                     const AccountSource& source) {
    StandingSelect select;
    // Only columns the table really has are named, since a source other than firma may lack some
    // and one unknown column would fail the whole statement.
    const auto layout = tableLayout(db, source.table);
    for (const char* column : kSaveAccountColumns)
        if (layout->indexOf(QLatin1String(column)) >= 0)
            select.accountColumns << QLatin1String(column);
    // The source's own columns must be read too, or nameAsAccount would find nothing to copy. The
    // check keeps a column from being read twice when it is already listed or serves two names.
    for (const auto& [name, column] : source.renamed)
        if (!select.accountColumns.contains(column))
            select.accountColumns << column;
    QStringList named;
    for (const QString& column : select.accountColumns)
        named << QStringLiteral("f.") + db::quoteIdentifier(column);
    // The balance sums every ledger row of the account, from the index that holds their amounts: found by the
    // document's key instead, each row's amounts were read from the table, a lookup for each of the thousands
    // of rows a busy account gathers, at every save. The document's own movement is the few rows of its key.
    // A code of no card gives no row.
    const QString amount = QStringLiteral("COALESCE(l.BORC, 0) - COALESCE(l.ALACAK, 0)");
    const QString ledger = db::quoteIdentifier(ledgerTable);
    // The marks stand in the order of columnValues: company and account for the balance, then
    // company, account, number and movement. The index texts follow the alias l directly, so they
    // must bring their own space. Both sums use the local amounts.
    select.columns =
        QStringLiteral(
            "%1, (SELECT COALESCE(SUM(%2), 0) FROM %3 l%4 WHERE l.SIRKOD = ? AND l.FIRKOD = ?) AS "
            "zitra_balance, (SELECT COALESCE(SUM(%2), 0) FROM %3 l%5 WHERE l.SIRKOD = ? AND "
            "l.FIRKOD = ? AND l.FISNO = ? AND l.ISLEMTURU = ?) AS zitra_movement")
            .arg(named.join(u", "), amount, ledger, ledger::amountsIndex(ledgerTable),
                 ledger::keyIndex(ledgerTable, ledger::Locate::DocumentNumber));
    const QString key = db::quoteIdentifier(source.keyColumn);
    select.from =
        QStringLiteral("FROM %1 f%2 WHERE f.SIRKOD = ? AND f.%3 = ?")
            .arg(db::quoteIdentifier(source.table),
                 db::primaryKeyHint(db, source.table, {QStringLiteral("SIRKOD"), source.keyColumn}), key);
    return select;
}

// The row must already be the current one; nothing here moves the query on. With all 18 save
// columns and `first` 0, the card is at 0 to 17, the balance at 18 and the movement at 19, which
// makes width() 20.
AccountStanding standingOfRow(const db::Query& row, const StandingSelect& select, int first,
                              const AccountSource& source) {
    AccountStanding standing;
    QVariantMap card;
    const int columns = int(select.accountColumns.size());
    for (int c = 0; c < columns; ++c) card.insert(select.accountColumns[c], row.value(first + c));
    standing.balance = row.value(first + columns).toDouble();
    standing.documentMovement = row.value(first + columns + 1).toDouble();
    // The renaming waits until the card is filled, as it copies from the card's own columns.
    nameAsAccount(card, source);
    standing.account = std::move(card);
    return standing;
}

AccountStanding accountStanding(db::Database& db, const QString& ledgerTable, const QString& company,
                                double account, double documentNumber, const QString& movementText,
                                const AccountSource& source) {
    const StandingSelect select = accountStandingSelect(db, ledgerTable, source);
    // The values are bound by position: six for the columns, then two for the WHERE, as the marks
    // come in the text.
    db::Query query = db.exec(QStringLiteral("SELECT %1 %2").arg(select.columns, select.from),
                              StandingSelect::columnValues(company, account, documentNumber, movementText) +
                                  StandingSelect::fromValues(company, account));
    // Without a card there is no row at all, so the balance is 0 here even if the ledger has rows
    // of that code.
    if (!query.next())
        return {};
    return standingOfRow(query, select, 0, source);
}

QString representativeName(db::Database& db, const QString& company, double code) {
    return db.scalar(QStringLiteral("SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?"), {company, code})
        .toString();
}

// The match is exact: "Evet", an empty value or a card read without this column all give false.
bool usesElectronicInvoice(const QVariantMap& account) {
    return account.value(QStringLiteral("EFATURAM_KULLANICISIMI")).toString() == QLatin1String("EVET");
}

void applyAccount(DocRow& header, const QVariantMap& account, const QString& representative, double balance,
                  const QString& dateColumn, bool presentOnly) {
    const auto a = [&account](const char* column) { return account.value(QString::fromLatin1(column)); };
    const auto put = [&header, presentOnly](const char* column, const QVariant& value) {
        if (!presentOnly || header.has(QString::fromLatin1(column)))
            header.set(column, value);
    };
    // From ODM 1 on the header keeps the balance it already carries.
    if (header.num("ODM") < 1)
        put("Alinan", balance);
    put("FIRKOD", a("FIRKOD"));
    put("DOVIZTURU", a("DOVIZCINSI"));
    put("HESAPTURU", a("HESAPTURU"));
    put("MERKEZHESAP", a("MERKEZHESAP"));
    put("FIRMAGRUPKODU", a("FGRUP"));
    put("FIRMAALTGRUPKODU", a("FIRMAALTGRUP"));
    put("FIRMAALTGRUPKODU1", a("FIRMAALTGRUP1"));
    put("FIRMAALTGRUPKODU2", a("FIRMAALTGRUP2"));
    put("FIRMAADI", a("FIRMAADI"));
    put("FIRMAADRESI", a("ADRES1"));
    put("VERGIDAIRESI", a("VDAIRE"));
    put("VERGINUMARASI", a("VNO"));
    put("SATICIDOLASIMPLANI", a("SATICIDOLASIMPLANI"));
    put("ODEMETIPI", a("ODEMETIPI"));
    put("SEHIR", a("SEHIR"));
    // E_KAGIT does not go through `put`, so `presentOnly` has no say in it.
    setIfPresent(header, "E_KAGIT",
                 usesElectronicInvoice(account) ? QStringLiteral("E-Fatura") : QStringLiteral("Normal"));
    const QDate date = header.value(dateColumn).toDate();
    // A due date already entered is kept. Otherwise 10 March 2026 with a term of 30 gives 9 April
    // 2026; a fraction of a day is cut off, and a card without a term gives the document's own
    // date.
    if (header.isEmpty("VADETAR") && date.isValid())
        put("VADETAR", date.addDays(qint64(a("VADESURESI").toDouble())));
    put("CARIDENSORUMLU", representative);
}

}  // namespace zitra::documents
