#include "documents/family/purchase_prices.h"

#include <map>
#include <optional>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/json_rows.h"
#include "db/primary_key.h"
#include "db/values_table.h"
#include "documents/family/line_entry.h"

namespace zitra::documents {

void setFirstSavePurchasePrices(db::Database& db, const QString& table, const QString& company,
                                const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                bool vatIncluded) {
    // Lines of one card act as if they set it one after another: the last one gives the prices, and the last
    // one priced under the card's first sale price gives the margin.
    struct Setting {
        double price = 0, total = 0, quantity = 0, net = 0;
        std::vector<double> prices;  // every line's, in order
    };
    std::map<QString, Setting> settings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        const double total = line.num("TOPLAMSATIRTUTARI");
        const double quantity = line.num("MIKTAR");
        if (!newToCard[i] || line.text("TIP") != QLatin1String(kGoodsLine) || total <= 0 || quantity == 0)
            continue;
        Setting& setting = settings[line.text("MALKODU")];
        setting.price = total / quantity;
        setting.total = total;
        setting.quantity = quantity;
        setting.net = line.num("KDVSIZISKDUSTUTAR") / quantity;
        setting.prices.push_back(setting.price);
    }
    if (settings.empty())
        return;
    // A card set by one line takes its margin in the update itself, from the sale price under the lock; only
    // a card of several lines needs its sale price first, to find which of them gives the margin.
    std::vector<QVariantList> codes;
    for (const auto& [code, setting] : settings)
        if (setting.prices.size() > 1)
            codes.push_back({code});
    std::map<QString, double> salePrices;
    // The cards are found by their key (company and code), named.
    const QString cardKey = db::primaryKeyHint(db, table, {QStringLiteral("SIRKOD"), QStringLiteral("KODU")});
    db::forEachSlice(codes, 1, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable({"KODU"}, slice);
        for (const QVariantMap& row :
             db.rows(QStringLiteral(
                         "SELECT s.KODU, COALESCE(s.SFIYAT1TEMP, 0) AS SALE FROM %1 s%3 JOIN (%2) d ON "
                         "s.KODU = d.KODU WHERE s.SIRKOD = ?")
                         .arg(db::quoteIdentifier(table), values.sql, cardKey),
                     values.params + QVariantList{company}))
            salePrices[row.value(QStringLiteral("KODU")).toString()] =
                row.value(QStringLiteral("SALE")).toDouble();
    });
    std::vector<QVariantList> rows;
    for (const auto& [code, setting] : settings) {
        if (setting.prices.size() == 1) {
            rows.push_back(
                {code, setting.price, setting.total, setting.quantity, setting.net, 2, setting.price});
            continue;
        }
        const double sale = salePrices[code];
        std::optional<double> marginPrice;
        for (const double price : setting.prices)
            if (sale > price)
                marginPrice = price;
        rows.push_back({code, setting.price, setting.total, setting.quantity, setting.net,
                        marginPrice ? 1 : 0, marginPrice.value_or(1.0)});
    }
    // The card's VAT rate is read from the locked row; REZERV reads its own value, so the order in which the
    // server assigns does not matter. The card's counter moves: a card window opened before this save must
    // not write its older prices back.
    const QString withoutVat =
        vatIncluded ? QStringLiteral("d.T / (COALESCE(s.KDV, 0) + 100) * 100 / d.Q") : QStringLiteral("d.N");
    const QString assignments =
        QStringLiteral(
            "s.ALISFIYAT = d.P, s.USDALIS = %1, s.REZERV = IF(d.H = 1 OR (d.H = 2 AND "
            "COALESCE(s.SFIYAT1TEMP, 0) > d.R), s.SFIYAT1TEMP / d.R * 100 - 100, s.REZERV), s.%2")
            .arg(withoutVat, db::raisedChangeCounter());
    const QStringList columns{"KODU", "P", "T", "Q", "N", "H", "R"};
    // A long document's cards go as a JSON table, read first and each joined to its card by the key: binding
    // thousands of values one by one costs the client more than the update costs the server.
    constexpr std::size_t kBoundValuesAtMost = 1000;
    if (rows.size() * std::size_t(columns.size()) > kBoundValuesAtMost)
        if (const auto slices = db::jsonSlices(columns,
                                               {db::columnType(db, table, QStringLiteral("KODU")), "double",
                                                "double", "double", "double", "int", "double"},
                                               rows, QStringLiteral("d"))) {
            const QString sql = QStringLiteral(
                                    "UPDATE %1 STRAIGHT_JOIN %2 s%3 ON s.KODU = d.KODU SET %4 WHERE "
                                    "s.SIRKOD = ?")
                                    .arg(slices->source, db::quoteIdentifier(table), cardKey, assignments);
            for (const QString& text : slices->texts) db.exec(sql, {text, company});
            return;
        }
    db::forEachSlice(rows, 7, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable(columns, slice);
        db.exec(QStringLiteral("UPDATE %1 s%3 JOIN (%2) d ON s.KODU = d.KODU SET %4 WHERE s.SIRKOD = ?")
                    .arg(db::quoteIdentifier(table), values.sql, cardKey, assignments),
                values.params + QVariantList{company});
    });
}

}  // namespace zitra::documents
