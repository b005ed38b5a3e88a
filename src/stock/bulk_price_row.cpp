/*
 * Writes edits of stock cards back to stok, keeping the derived prices in step with the typed
 * ones. writeBulkPriceRow lays the typed values over the stored card, checks the VAT status,
 * derives the remaining columns and sends one UPDATE; markCardsActive sets the status of a set of
 * cards. Both handle the change counter in the same statement as the data and commit once, at the
 * end.
 */
#include "stock/bulk_price_row.h"

#include "db/change_counter.h"
#include "db/transaction.h"
#include "stock/stock_card_prices.h"

namespace zitra::stock {

const QStringList& bulkPriceEditableColumns() {
    static const QStringList columns = {
        QStringLiteral("alternatifstok4"), QStringLiteral("BARKODU"),     QStringLiteral("ADI"),
        QStringLiteral("BIRIM"),           QStringLiteral("KDVD"),        QStringLiteral("KDV"),
        QStringLiteral("SFIYAT1TEMP"),     QStringLiteral("SFIYAT2TEMP"), QStringLiteral("SFIYAT3TEMP"),
        QStringLiteral("ALISFIYAT"),       QStringLiteral("RENK_KODU"),   QStringLiteral("URUNADI")};
    return columns;
}

std::optional<QString> writeBulkPriceRow(db::Database& db, const QString& company, double sira,
                                         const QVariantMap& edited, const QString& user, const QDate& today) {
    db::Transaction transaction(db);
    // FOR UPDATE holds the card until the commit, so another workstation cannot change the prices
    // compared and derived below between this read and the UPDATE.
    const auto stored =
        db.rows(QStringLiteral("SELECT KDVD, KDV, ALISFIYAT, SFIYAT1TEMP, SFIYAT2TEMP, "
                               "SFIYAT3TEMP FROM stok WHERE SIRKOD = ? AND SIRA = ? FOR UPDATE"),
                {company, sira});
    if (stored.empty())
        return std::nullopt;
    QVariantMap card = stored.front();
    QVariantMap write;
    // Column names go into the SQL text and cannot be bound, so just the listed ones pass; other
    // keys in edited are ignored. card then mixes typed and stored values: with KDV alone typed,
    // the sale prices are derived from the stored with-VAT prices and the new rate.
    for (const QString& column : bulkPriceEditableColumns())
        if (edited.contains(column)) {
            card.insert(column, edited.value(column));
            write.insert(column, edited.value(column));
        }
    const VatStatus status = vatStatus(card.value(QStringLiteral("KDVD")).toString());
    if (status == VatStatus::Invalid)
        return QStringLiteral("KDV Durumu bölümünde geçersiz parametre !");
    const auto number = [&card](const char* column) {
        return card.value(QString::fromLatin1(column)).toDouble();
    };
    const double rate = number("KDV");
    const SalePricesWithoutVat sale = salePricesWithoutVat(number("SFIYAT1TEMP"), number("SFIYAT2TEMP"),
                                                           number("SFIYAT3TEMP"), rate, status);
    write.insert(QStringLiteral("SFIYAT1"), sale.first);
    write.insert(QStringLiteral("SFIYAT2"), sale.second);
    write.insert(QStringLiteral("SFIYAT3"), sale.third);
    const QVariantMap& before = stored.front();
    // Compared as numbers: a stored 10 retyped as 10.00 is no change and sets no stamp.
    const bool purchaseChanged = number("ALISFIYAT") != before.value(QStringLiteral("ALISFIYAT")).toDouble();
    if (purchaseChanged)
        write.insert(QStringLiteral("USDALIS"), priceWithoutVat(number("ALISFIYAT"), rate, status));
    if (purchaseChanged || number("SFIYAT1TEMP") != before.value(QStringLiteral("SFIYAT1TEMP")).toDouble()) {
        write.insert(QStringLiteral("FDTARIH"), today);
        write.insert(QStringLiteral("USER"), user);
    }

    QStringList assignments;
    QVariantList params;
    for (auto it = write.cbegin(); it != write.cend(); ++it) {
        assignments << QStringLiteral("`%1` = ?").arg(it.key());
        params << it.value();
    }
    assignments << db::raisedChangeCounter();
    // Keeps the placeholder order: the loop added each assignment with its value, the counter
    // takes none, and the WHERE clause comes last.
    params << company << sira;
    db.exec(QStringLiteral("UPDATE stok SET %1 WHERE SIRKOD = ? AND SIRA = ?").arg(assignments.join(", ")),
            params);
    transaction.commit();
    return std::nullopt;
}

int markCardsActive(db::Database& db, const QString& company, const QList<double>& siras) {
    db::Transaction transaction(db);
    int changed = 0;
    // MySQL evaluates the assignments from left to right, so the counter expression stands before
    // RENK_KODU to see its old value. The null-safe comparison makes a card whose status is NULL
    // count as not active.
    for (const double sira : siras)
        changed += db.execAffected(
            QStringLiteral("UPDATE stok SET %1, RENK_KODU = 'Aktif' WHERE SIRKOD = ? AND SIRA = ?")
                .arg(db::raisedChangeCounterUnless(QStringLiteral("RENK_KODU <=> 'Aktif'"))),
            {company, sira});
    transaction.commit();
    return changed;
}

}  // namespace zitra::stock
