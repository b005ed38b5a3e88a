#include "documents/family/purchase_prices.h"

#include <map>
#include <optional>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/joined_rows.h"
#include "db/json_rows.h"
#include "db/primary_key.h"
#include "documents/family/line_entry.h"

namespace zitra::documents {

PurchasePrices firstSavePurchasePrices(const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                       bool vatIncluded) {
    // Lines of one card act as if they set it one after another: the last one gives the prices, and the last
    // one priced under the card's first sale price gives the margin.
    PurchasePrices settings;
    settings.vatIncluded = vatIncluded;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        const double total = line.num("TOPLAMSATIRTUTARI");
        const double quantity = line.num("MIKTAR");
        if (!newToCard[i] || line.text("TIP") != QLatin1String(kGoodsLine) || total <= 0 || quantity == 0)
            continue;
        PurchasePrices::Card& setting = settings.cards[line.text("MALKODU")];
        setting.price = total / quantity;
        setting.total = total;
        setting.quantity = quantity;
        setting.net = line.num("KDVSIZISKDUSTUTAR") / quantity;
        setting.prices.push_back(setting.price);
    }
    return settings;
}

QStringList purchasePriceColumns() {
    return {"P", "T", "Q", "N", "H", "R", "PR"};
}

QStringList purchasePriceTypes() {
    return {"double", "double", "double", "double", "int", "double", "text"};
}

QVariantList purchasePriceValues(const PurchasePrices::Card& card) {
    // The margin is taken in the update itself, from the sale price under the lock: a card of one line
    // compares its price (R), a card of several the prices that can give it (PR). The last line priced under
    // the sale price is the one of the highest price under it among the lines priced under every later one:
    // a line priced at or above a later line's price gives the margin only where that later one would. A card
    // priced without its lines' prices keeps its margin (H 1, which the margin's CASE leaves).
    if (card.prices.empty())
        return {card.price, card.total, card.quantity, card.net, 1, QVariant(), QVariant()};
    if (card.prices.size() == 1)
        return {card.price, card.total, card.quantity, card.net, 2, card.price, QVariant()};
    QStringList candidates;
    std::optional<double> lowest;
    for (auto price = card.prices.rbegin(); price != card.prices.rend(); ++price)
        if (!lowest || *price < *lowest) {
            lowest = *price;
            candidates << db::jsonValue(*price).value_or(QStringLiteral("null"));
        }
    return {
        card.price, card.total, card.quantity, card.net, 3, QVariant(), u'[' + candidates.join(u',') + u']'};
}

QVariantList noPriceValues() {
    return {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
}

namespace {

// The price without VAT and the margin a priced row gives the card, read from the card as it stands.
QString withoutVatOfRow(bool vatIncluded) {
    return vatIncluded ? QStringLiteral("d.T / (COALESCE(s.KDV, 0) + 100) * 100 / d.Q")
                       : QStringLiteral("d.N");
}

QString marginOfRow() {
    return QStringLiteral(
        "CASE d.H "
        "WHEN 2 THEN IF(COALESCE(s.SFIYAT1TEMP, 0) > d.R, s.SFIYAT1TEMP / d.R * 100 - 100, s.REZERV) "
        "WHEN 3 THEN (SELECT IF(MAX(m.p) IS NULL, s.REZERV, s.SFIYAT1TEMP / MAX(m.p) * 100 - 100) "
        "FROM JSON_TABLE(d.PR, '$[*]' COLUMNS (p DOUBLE PATH '$' ERROR ON ERROR)) AS m "
        "WHERE m.p < COALESCE(s.SFIYAT1TEMP, 0)) "
        "ELSE s.REZERV END");
}

}  // namespace

QString purchasePriceAssignments(bool vatIncluded, bool someRowsUnpriced) {
    // The card's VAT rate is read from the locked row; REZERV reads its own value, so the order in which the
    // server assigns does not matter. The card's counter moves: a card window opened before this save must
    // not write its older prices back. A row without prices (H is NULL) leaves every one of these columns.
    const QString withoutVat = withoutVatOfRow(vatIncluded);
    const QString margin = QStringLiteral("s.REZERV = ") + marginOfRow();
    if (!someRowsUnpriced)
        return QStringLiteral("s.ALISFIYAT = d.P, s.USDALIS = %1, %2, s.%3")
            .arg(withoutVat, margin, db::raisedChangeCounter());
    return QStringLiteral(
               "s.ALISFIYAT = IF(d.H IS NULL, s.ALISFIYAT, d.P), s.USDALIS = IF(d.H IS NULL, s.USDALIS, %1), "
               "%2, s.%3")
        .arg(withoutVat, margin, db::raisedChangeCounterUnless(QStringLiteral("d.H IS NULL")));
}

void setPurchasePrices(db::Database& db, const QString& table, const QString& company,
                       const PurchasePrices& prices) {
    if (prices.cards.empty())
        return;
    // The cards are found by their key (company and code), named.
    const QString cardKey = db::primaryKeyHint(db, table, {QStringLiteral("SIRKOD"), QStringLiteral("KODU")});
    const QString codeType = db::columnType(db, table, QStringLiteral("KODU"));
    std::vector<QVariantList> rows;
    for (const auto& [code, setting] : prices.cards)
        rows.push_back(QVariantList{code} + purchasePriceValues(setting));
    const QString assignments = purchasePriceAssignments(prices.vatIncluded, false);
    // A card not moved whose prices already stand as the save gives them is left as it is: written, its
    // counter alone would change, which stales a card window for nothing, and on a cluster the write meets
    // every other node's save that moves the card.
    const QString standing = QStringLiteral("s.ALISFIYAT <=> d.P AND s.USDALIS <=> %1 AND s.REZERV <=> %2")
                                 .arg(withoutVatOfRow(prices.vatIncluded), marginOfRow());
    for (const db::JoinedRows::Part& part : db::JoinedRows(QStringList{"KODU"} + purchasePriceColumns(),
                                                           QStringList{codeType} + purchasePriceTypes(), rows)
                                                .tables(QStringLiteral("d")))
        db.exec(
            QStringLiteral(
                "UPDATE %1 STRAIGHT_JOIN %2 s%3 ON s.KODU = d.KODU SET %4 WHERE s.SIRKOD = ? AND NOT (%5)")
                .arg(part.sql, db::quoteIdentifier(table), cardKey, assignments, standing),
            part.params + QVariantList{company});
}

void setFirstSavePurchasePrices(db::Database& db, const QString& table, const QString& company,
                                const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                bool vatIncluded) {
    setPurchasePrices(db, table, company, firstSavePurchasePrices(lines, newToCard, vatIncluded));
}

}  // namespace zitra::documents
