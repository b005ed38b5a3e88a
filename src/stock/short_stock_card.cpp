/*
 * Reads, saves and deletes the short form of a card in table stok, keyed by company and code.
 * Saving and deleting each run in one transaction that locks the row before deciding anything
 * about it. A refusal is returned as a message with the column to focus, and returning before
 * commit leaves the table as it was. The caller passes back the change counter it read with the
 * card, which is how a save by another window is noticed.
 */
#include "stock/short_stock_card.h"

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/one_row_save.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::stock {

namespace {

// The queries select the constant 1, so a null result can only mean that no row matched.
bool selectsAnyRow(db::Database& db, const QString& sql, const QVariantList& params) {
    return !db.scalar(sql, params).isNull();
}

QString codeTakenMessage(const QString& code) {
    return code + QStringLiteral(" Malzeme Kodu Daha Önce Kullanılmıştır ");
}

QVariantMap cardKeyByCode(const QString& company, const QString& code) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), code}};
}

}  // namespace

std::optional<QVariantMap> readShortStockCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT SIRKOD, KODU, ADI, BARKODU, OZELKODU, SURUM FROM stok WHERE SIRKOD = ? AND KODU = ?"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

bool stockCodeInUse(db::Database& db, const QString& company, const QString& code) {
    // Document lines and the gate's and the station's rows: each would pass to a new card given this code.
    return selectsAnyRow(db, QStringLiteral("SELECT 1 FROM stkdet WHERE SIRKOD = ? AND MALKODU = ? LIMIT 1"),
                         {company, code}) ||
           selectsAnyRow(db,
                         QStringLiteral("SELECT 1 FROM kantargiris WHERE SIRKOD = ? "
                                        "AND (MALKODU = ? OR KASAKODU = ? OR SMALKODU = ?) LIMIT 1"),
                         {company, code, code, code}) ||
           selectsAnyRow(
               db, QStringLiteral("SELECT 1 FROM kasagiriscikis WHERE SIRKOD = ? AND MALKODU = ? LIMIT 1"),
               {company, code}) ||
           selectsAnyRow(
               db,
               QStringLiteral("SELECT 1 FROM kantargirispalet WHERE SIRKOD = ? AND (MALKODU = ? "
                              "OR PMALKODU = ? OR KMALKODU = ? OR VMALKODU = ? OR FMALKODU = ?) LIMIT 1"),
               {company, code, code, code, code, code});
}

QString stockCodeInUseMessage() {
    return QStringLiteral("Bu kod kullanımda olduğu için silinemez.");
}

std::optional<CardCheck> saveShortStockCard(db::Database& db, const QString& company,
                                            const ShortStockEntry& entry, qlonglong mark) {
    // The trimmed text serves as key, as number and in the messages; the name is trimmed only for
    // the empty check and stored as typed.
    const QString code = entry.code.trimmed();
    if (code.isEmpty())
        return CardCheck{QStringLiteral("Ekranda   Bilgi Yok"), QStringLiteral("KODU"), {}};
    if (entry.name.trimmed().isEmpty())
        return CardCheck{QStringLiteral("Malzeme Adı  Boş Olamaz !"), QStringLiteral("ADI"), {}};
    // The barcode and the special code are the code as a number: a code that is none stores nothing.
    const auto number = format::parseNumber(code);
    if (!number)
        return CardCheck{
            // The message names the barcode, which is derived from the code, but the focus goes to
            // KODU, where the text was typed.
            card_form::invalidNumberMessage(QStringLiteral("Barkodu"), code), QStringLiteral("KODU"), {}};
    try {
        db::Transaction transaction(db);
        const QVariantMap key = cardKeyByCode(company, code);
        const bool onFile = db::lockChangeCounter(db, QStringLiteral("stok"), key).has_value();
        // A code typed as new must not overwrite a card already on file. A card that was loaded
        // has stored set and passes.
        if (onFile && !entry.stored)
            return CardCheck{codeTakenMessage(code), QStringLiteral("KODU"), {}};
        // Both number columns come from the code: code 120 is kept as text in KODU and as the
        // number 120 in BARKODU and OZELKODU.
        QVariantMap values{{QStringLiteral("ADI"), entry.name},
                           {QStringLiteral("BARKODU"), *number},
                           {QStringLiteral("OZELKODU"), *number}};
        if (!onFile ||
            !db::updateLoadedRow(db, QStringLiteral("stok"), key, entry.changeCounter, values, mark)) {
            // Only the insert needs SIRKOD and KODU among the values; the update finds its row by
            // key.
            values.insert(key);
            db::insertMarkedRow(db, QStringLiteral("stok"), values, mark);
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        // A duplicate key means the code was stored between the look-up and the insert, so it gets
        // the same answer as a code found on file.
        if (!error.isDuplicateKey())
            throw;
        return CardCheck{codeTakenMessage(code), QStringLiteral("KODU"), {}};
    }
    return std::nullopt;
}

std::optional<CardCheck> deleteShortStockCard(db::Database& db, const QString& company, const QString& code,
                                              const QVariant& changeCounter) {
    db::Transaction transaction(db);
    // The lock comes before the usage check, so another user cannot change the card between that
    // check and the delete.
    db::lockUnchangedRow(db, QStringLiteral("stok"), cardKeyByCode(company, code), changeCounter);
    if (stockCodeInUse(db, company, code))
        return CardCheck{stockCodeInUseMessage(), QStringLiteral("KODU"), {}};
    db::deleteUnchangedRow(db, QStringLiteral("stok"), cardKeyByCode(company, code), changeCounter);
    transaction.commit();
    return std::nullopt;
}

}  // namespace zitra::stock
