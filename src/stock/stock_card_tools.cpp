/*
 * Copies the stored card's name and three groups onto the item's lines in stkdet, and reads the
 * recipe input rows filed under its code. Neither function keeps state between calls.
 */
#include "stock/stock_card_tools.h"

#include "db/transaction.h"

namespace zitra::stock {

int relinkLineGroups(db::Database& db, const QString& company, const QString& code) {
    db::Transaction transaction(db);
    // The row lock lasts until the commit, so no other transaction can rename or regroup the card
    // between this read and the update.
    const auto cards = db.rows(QStringLiteral("SELECT ADI, GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok "
                                              "WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                               {company, code});
    if (cards.empty())
        return 0;
    const QVariantMap& card = cards.front();
    const int changed = db.execAffected(
        QStringLiteral("UPDATE stkdet SET MALADI = ?, STOKGRUPKODU = ?, STOKGRUPKODU1 = ?, STOKGRUPKODU2 = ? "
                       "WHERE SIRKOD = ? AND MALKODU = ?"),
        {card.value("ADI").toString().left(100), card.value("GRUPKODU").toDouble(),
         card.value("GRUPKODU1").toDouble(), card.value("GRUPKODU2").toDouble(), company, code});
    transaction.commit();
    return changed;
}

std::vector<QVariantMap> recipeUses(db::Database& db, const QString& company, const QString& code) {
    return db.rows(
        QStringLiteral("SELECT RECETE_KODU, RECETE_ADI, MALZEME_KODU, MALZEME_ADI, KDV, MIKTAR, BIRIM, "
                       "BIRIM_FIYAT, TUTAR, DEPO_KODU, DEPO_ADI FROM uretimrecetesi_girdi_detay "
                       "WHERE SIRKOD = ? AND MALKODU = ? AND DONEM = 1 AND DONEMKODU = 1"),
        {company, code});
}

}  // namespace zitra::stock
