/*
 * Stores, rewrites, deletes and declares for browsing the cash transactions of a company, each
 * identified by SIRKOD and KODU. A save checks the record, rounds its amount, then inserts it
 * under a new number or rewrites the stored row once its change counter has been compared; a
 * delete compares the counter too. The caller's record is changed only after the commit, so a
 * refused or failed save leaves it as it was.
 */
#include "cash/cash_transaction.h"

#include "db/change_counter.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

const QString kTable = QStringLiteral("kasaislem");

}  // namespace

// The insert and the browse list use these names, and CashTransactionForm copies a picked row
// through them. SURUM has to stay among them: without it a picked transaction would carry no
// counter for a later save or delete to compare.
const QStringList& cashTransactionColumns() {
    static const QStringList columns =
        QString::fromLatin1("SIRKOD KODU TARIH TIPI MAKBUZNO KASAKODU KASAADI TUTAR DOVIZTURU ACIKLAMA SURUM")
            .split(QLatin1Char(' '));
    return columns;
}

// The checks run before any database work and stop at the first failure, so their order decides
// which field the user is sent to.
TransactionRefusal saveCashTransaction(db::Database& db, const QString& company, QVariantMap& record,
                                       qlonglong mark) {
    if (record.value(s("TIPI")).toString().trimmed().isEmpty())
        return {s("İşlem Türü Seçmelisiniz"), s("TIPI")};
    if (!record.value(s("TARIH")).toDate().isValid())
        return {s("İşlem Tarihi"), s("TARIH")};
    if (record.value(s("KASAKODU")).toDouble() == 0 ||
        record.value(s("KASAADI")).toString().trimmed().isEmpty())
        return {s("Kasa  Seçmelisiniz"), s("KASAKODU")};
    if (record.value(s("DOVIZTURU")).toString().trimmed().isEmpty())
        return {s("Kasa Dövizi  Girmelisiniz "), s("DOVIZTURU")};
    // The window takes no more decimals than the field shows; this keeps the stored figure at the two the
    // cash statement adds up.
    const double amount = money::roundHalfAwayFromZero(record.value(s("TUTAR")).toDouble(), 2);
    // Tested after rounding: 0.004 becomes 0 and is refused as no amount, while 0.006 is stored as
    // 0.01. A negative amount passes.
    if (amount == 0)
        return {s("Kasa İşlem Tutarı Girmelisiniz "), s("TUTAR")};

    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    QVariantMap row = record;
    row.insert(s("SIRKOD"), company);
    row.insert(s("TUTAR"), amount);
    row.insert(counter, mark);
    // Read from the record before the retries start. The insert writes its number into row, so a
    // repeated attempt that looked there would take a new transaction for a stored one.
    const double code = record.value(s("KODU")).toDouble();
    const db::NumberSeries series{kTable, s("KODU"), {{s("SIRKOD"), company}}};
    // The whole body is repeated after a conflict, so each attempt opens its own transaction and,
    // for a new record, asks for the next number again.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        if (code == 0) {
            db::insertWithNextNumber(db, series, [&](double next) {
                row.insert(s("KODU"), next);
                db::insertRow(db, kTable, cashTransactionColumns(), row);
            });
        } else {
            // A transaction another window changed since this one loaded it, or deleted, is not written over
            // nor stored again from this window's copy.
            if (!db::lockUnchangedRow(db, kTable, {{s("SIRKOD"), company}, {s("KODU"), code}},
                                      record.value(counter)))
                throw db::StaleWindow();
            // Shares a transaction with the lock above, so no other save gets between the
            // comparison and the write. SIRKOD and KODU appear only in the condition: a rewrite
            // never moves a transaction to another number or company.
            db.exec(QStringLiteral(
                        "UPDATE kasaislem SET TARIH = ?, TIPI = ?, MAKBUZNO = ?, KASAKODU = ?, KASAADI = ?, "
                        "TUTAR = ?, DOVIZTURU = ?, ACIKLAMA = ?, SURUM = ? WHERE SIRKOD = ? AND KODU = ?"),
                    {row.value(s("TARIH")), row.value(s("TIPI")), row.value(s("MAKBUZNO")),
                     row.value(s("KASAKODU")), row.value(s("KASAADI")), amount, row.value(s("DOVIZTURU")),
                     row.value(s("ACIKLAMA")), mark, company, code});
        }
        transaction.commit();
    });
    // Reached only after the commit; an exception leaves the caller's record with its old KODU and
    // counter.
    record = row;
    return {};
}

db::RowPlace cashTransactionPlace(const QString& company) {
    return {kTable, {{s("SIRKOD"), company}}, {s("KODU")}};
}

void deleteCashTransaction(db::Database& db, const QString& company, double code, const QVariant& loaded) {
    if (code == 0)
        return;
    db::retryOnConflict(db, [&] {
        db::deleteUnchangedRow(db, kTable, {{s("SIRKOD"), company}, {s("KODU"), code}}, loaded);
    });
}

browse::BrowseDeclaration cashTransactionList() {
    browse::BrowseDeclaration list;
    list.table = kTable;
    // Holds more than the grid shows: SIRKOD and SURUM have no column below but come along with
    // the picked row.
    list.fields = cashTransactionColumns();
    list.keyColumns = {s("KODU")};
    const QString amount = s("###,##0.#0");
    list.columns = {{s("TARIH"), s("Tarih"), {}},        {s("KODU"), s("İişlem No"), {}},
                    {s("TIPI"), s("İşlem Tipi"), {}},    {s("MAKBUZNO"), s("Belge No"), {}},
                    {s("KASAKODU"), s("Kasa Kodu"), {}}, {s("KASAADI"), s("Kasa Adı"), {}},
                    {s("TUTAR"), s("Tutar"), amount},    {s("DOVIZTURU"), s("Döviz Türü"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}}};
    list.openingOrder = s("TARIH");
    list.searchKinds = {{s("Kasa Adı"), s("KASAADI"), {}}, {s("Fiş No"), s("KODU"), {}, true}};
    return list;
}

}  // namespace zitra::cash
