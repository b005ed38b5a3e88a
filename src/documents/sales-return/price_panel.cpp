/*
 * Reads a stock card into a PanelCard, derives sale prices or a margin from it in memory, and
 * writes the result back to the same stok row. salePricesOf and marginOf only calculate;
 * storeSalePrices and storeMargin call them first and touch the database only when they give a
 * value. Both writes go through writeCard, so the change counter moves with them.
 */
#include "documents/sales-return/price_panel.h"

#include "db/change_counter.h"

namespace zitra::documents {

namespace {

using Wide = long double;

// The values bind by position: those of the set list come first, then the company and the code for
// the WHERE clause. A caller's values must follow the order of the question marks in its set list.
void writeCard(db::Database& db, const QString& company, const QString& code, const QString& sets,
               QVariantList values) {
    values << company << code;
    // The card's counter moves: a card window opened before must not write its older prices back.
    db.exec(QStringLiteral("UPDATE stok SET %1, %2 WHERE SIRKOD = ? AND KODU = ?")
                .arg(sets, db::raisedChangeCounter()),
            values);
}

}  // namespace

std::optional<PanelCard> panelCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(
        QStringLiteral("SELECT KODU, ADI, KDVD, KDV, REZERV, USDALIS, ALISFIYAT, MEVCUT, SFIYAT1TEMP, "
                       "SFIYAT2TEMP, SFIYAT3TEMP FROM stok WHERE SIRKOD = ? AND KODU = ?"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows.front();
    // A NULL or non-numeric column reads as 0, which marginOf takes as a figure not given.
    const auto n = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toDouble(); };
    PanelCard card;
    card.code = row.value(QStringLiteral("KODU")).toString();
    card.name = row.value(QStringLiteral("ADI")).toString();
    card.vatMode = row.value(QStringLiteral("KDVD")).toString();
    card.vatRate = n("KDV");
    card.margin = n("REZERV");
    card.purchasePriceWithoutVat = n("USDALIS");
    card.purchasePrice = n("ALISFIYAT");
    card.onHand = n("MEVCUT");
    card.typed = {n("SFIYAT1TEMP"), n("SFIYAT2TEMP"), n("SFIYAT3TEMP")};
    return card;
}

std::optional<std::array<double, 3>> salePricesOf(const PanelCard& card) {
    const QString& mode = card.vatMode;
    if (mode == QLatin1String("Dahil") || mode == QLatin1String("dahil")) {
        std::array<double, 3> prices{};
        // With a rate of 18, a typed 118 gives 118 / 118 * 100 = 100.
        for (std::size_t i = 0; i < prices.size(); ++i)
            prices[i] = double(Wide(card.typed[i]) / (Wide(card.vatRate) + 100) * 100);
        return prices;
    }
    if (mode.isEmpty() || mode == QLatin1String("Haric") || mode == QLatin1String("haric"))
        return card.typed;
    return std::nullopt;
}

bool storeSalePrices(db::Database& db, const QString& company, const PanelCard& card) {
    const auto prices = salePricesOf(card);
    if (!prices)
        return false;
    writeCard(db, company, card.code,
              QStringLiteral("SFIYAT1TEMP = ?, SFIYAT1 = ?, SFIYAT2 = ?, SFIYAT3 = ?"),
              {card.typed[0], (*prices)[0], (*prices)[1], (*prices)[2]});
    return true;
}

std::optional<double> marginOf(const PanelCard& card) {
    const double cost = card.purchasePrice;
    const double price = card.typed[0];
    // An equal price gives no margin either; the negated comparison also turns away a NaN.
    if (cost == 0 || price == 0 || !(cost < price))
        return std::nullopt;
    // A price of 150 over a cost of 120 gives 150 / 120 * 100 - 100 = 25.
    return double(Wide(price) / cost * 100 - 100);
}

bool storeMargin(db::Database& db, const QString& company, const PanelCard& card) {
    const auto margin = marginOf(card);
    if (!margin)
        return false;
    writeCard(db, company, card.code, QStringLiteral("SFIYAT1TEMP = ?, REZERV = ?"),
              {card.typed[0], *margin});
    return true;
}

}  // namespace zitra::documents
