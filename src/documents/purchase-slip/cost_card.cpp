/*
 * Reads the prices of a stock card, works out price and margin from one another and writes them
 * back. loadCostCard fills a CostCard, the four small functions after it change that card in
 * memory only, and saveCostCard puts it in the stok table. The change counter read at loading
 * travels in the card and must still match the row at saving, or nothing is written. Margins are
 * reckoned on the first sale price and the purchase price, both with VAT.
 */
#include "documents/purchase-slip/cost_card.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "stock/stock_card_prices.h"

namespace zitra::documents {

namespace {

// A NULL column reads as 0, so an empty price and a zero price look alike; the functions below
// take 0 as no price.
double num(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}

}  // namespace

std::optional<CostCard> loadCostCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT KODU, ADI, KDV, KDVD, USDALIS, ALISFIYAT, SFIYAT1, SFIYAT2, SFIYAT3, SFIYAT1TEMP, "
            "SFIYAT2TEMP, SFIYAT3TEMP, REZERV, FDTARIH, USER, %1 FROM stok WHERE SIRKOD = ? AND KODU = ?")
            .arg(QString::fromLatin1(db::kChangeCounterColumn)),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows.front();
    CostCard card;
    card.code = row.value(QStringLiteral("KODU")).toString();
    card.name = row.value(QStringLiteral("ADI")).toString();
    card.vatRate = num(row, "KDV");
    card.vatMode = row.value(QStringLiteral("KDVD")).toString();
    card.purchaseWithoutVat = num(row, "USDALIS");
    card.purchaseWithVat = num(row, "ALISFIYAT");
    card.sale = {num(row, "SFIYAT1"), num(row, "SFIYAT2"), num(row, "SFIYAT3")};
    card.saleWithVat = {num(row, "SFIYAT1TEMP"), num(row, "SFIYAT2TEMP"), num(row, "SFIYAT3TEMP")};
    card.margin = num(row, "REZERV");
    card.priceDate = row.value(QStringLiteral("FDTARIH")).toDate();
    card.user = row.value(QStringLiteral("USER")).toString();
    // Kept as it was read, NULL included; the save turns a NULL into 0 on both sides of its
    // comparison.
    card.counter = row.value(QString::fromLatin1(db::kChangeCounterColumn));
    return card;
}

// Fills the price without VAT only while it is 0, so one already given is not overwritten. An
// unknown VAT mode leaves the card alone.
void purchasePriceLeft(CostCard& card) {
    const stock::VatStatus status = stock::vatStatus(card.vatMode);
    if (card.purchaseWithoutVat != 0 || status == stock::VatStatus::Invalid)
        return;
    card.purchaseWithoutVat = stock::priceWithoutVat(card.purchaseWithVat, card.vatRate, status);
}

void salePriceLeft(CostCard& card) {
    if (card.saleWithVat[0] > 0 && card.purchaseWithVat > 0)
        card.margin = stock::marginPercent(card.saleWithVat[0], card.purchaseWithVat);
}

// The reverse of salePriceLeft: the margin leads and the first sale price follows. Without a
// purchase price there is nothing to add to, and the sale price stays.
void marginTyped(CostCard& card) {
    if (card.purchaseWithVat > 0)
        card.saleWithVat[0] = stock::saleFromMargin(card.margin, card.purchaseWithVat);
}

void marginLeft(CostCard& card) {
    // A sale price below the purchase price is rebuilt from the margin: purchase 108, sale 100 and
    // margin 25 give 108 + 27 = 135.
    if (card.purchaseWithVat > card.saleWithVat[0])
        card.saleWithVat[0] = card.purchaseWithVat + card.margin * card.purchaseWithVat / 100;
    if (card.purchaseWithVat > 0) {
        // The order matters: the margin is taken from the price first, and the price then from
        // that new margin, so the two agree. A margin that does not fit the sale price is replaced
        // here.
        card.margin = stock::marginPercent(card.saleWithVat[0], card.purchaseWithVat);
        card.saleWithVat[0] = stock::saleFromMargin(card.margin, card.purchaseWithVat);
    }
}

// Returns an empty text on success and otherwise the message to show. The work is done on a copy,
// so a refused save leaves the caller's card unchanged.
QString saveCostCard(db::Database& db, const QString& company, CostCard& card, const QDate& today,
                     const QString& userName) {
    const stock::VatStatus status = stock::vatStatus(card.vatMode);
    if (status == stock::VatStatus::Invalid)
        return QStringLiteral("KDV Durumu bölümünde geçersiz parametre Var !") + card.vatMode;
    CostCard saved = card;
    // The prices with VAT lead: all three without VAT are derived anew, whatever the card held.
    for (std::size_t i = 0; i < saved.sale.size(); ++i)
        saved.sale[i] = stock::priceWithoutVat(saved.saleWithVat[i], saved.vatRate, status);
    if (saved.purchaseWithVat != 0 && saved.saleWithVat[0] != 0 &&
        saved.purchaseWithVat < saved.saleWithVat[0])
        saved.margin = stock::marginPercent(saved.saleWithVat[0], saved.purchaseWithVat);
    // A card already dated today or later keeps its date and its user; only an older or missing
    // date is stamped anew.
    if (!saved.priceDate.isValid() || saved.priceDate < today) {
        saved.priceDate = today;
        saved.user = userName;
    }
    // Only the prices: the card's running totals belong to the documents, which move them meanwhile.
    const int written =
        db.exec(QStringLiteral(
                    "UPDATE stok SET USDALIS = ?, ALISFIYAT = ?, SFIYAT1 = ?, SFIYAT2 = ?, SFIYAT3 = ?, "
                    "SFIYAT1TEMP = ?, SFIYAT2TEMP = ?, SFIYAT3TEMP = ?, REZERV = ?, FDTARIH = ?, "
                    "USER = ?, %1 WHERE SIRKOD = ? AND KODU = ? AND COALESCE(%2, 0) = ?")
                    .arg(db::raisedChangeCounter(), QString::fromLatin1(db::kChangeCounterColumn)),
                {saved.purchaseWithoutVat, saved.purchaseWithVat, saved.sale[0], saved.sale[1], saved.sale[2],
                 saved.saleWithVat[0], saved.saleWithVat[1], saved.saleWithVat[2], saved.margin,
                 saved.priceDate, db::fitToColumn(db, "stok", "USER", saved.user), company, card.code,
                 card.counter.isNull() ? QVariant(0) : card.counter})
            .numRowsAffected();
    // No row matches when the card is gone or its counter has moved since loading.
    if (written != 1)
        return db::staleWindowMessage();
    // The caller's card takes the raised counter, so it can be saved again without being loaded
    // anew.
    saved.counter = db::nextChangeCounter(card.counter);
    card = saved;
    return {};
}

}  // namespace zitra::documents
