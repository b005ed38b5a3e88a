#include "documents/family/purchase_prices.h"

#include <map>

#include "db/values_table.h"
#include "documents/family/line_entry.h"

namespace zitra::documents {

void setFirstSavePurchasePrices(db::Database& db, const QString& table, const QString& company,
                                const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                bool vatIncluded) {
    std::map<QString, QVariantList> byCode;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        const double total = line.num("TOPLAMSATIRTUTARI");
        const double quantity = line.num("MIKTAR");
        if (!newToCard[i] || line.text("TIP") != QLatin1String(kGoodsLine) || total <= 0 || quantity == 0)
            continue;
        byCode[line.text("MALKODU")] = {line.text("MALKODU"), total / quantity, total, quantity,
                                        line.num("KDVSIZISKDUSTUTAR") / quantity};
    }
    std::vector<QVariantList> rows;
    for (auto& [code, row] : byCode) rows.push_back(std::move(row));
    // The card's VAT rate is read from the locked row; REZERV reads its own value, so the order in which the
    // server assigns does not matter.
    const QString withoutVat =
        vatIncluded ? QStringLiteral("d.T / (COALESCE(s.KDV, 0) + 100) * 100 / d.Q") : QStringLiteral("d.N");
    db::forEachSlice(rows, 5, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable({"KODU", "P", "T", "Q", "N"}, slice);
        db.exec(QStringLiteral("UPDATE %1 s JOIN (%2) d ON s.KODU = d.KODU SET s.ALISFIYAT = d.P, "
                               "s.USDALIS = %3, s.REZERV = IF(COALESCE(s.SFIYAT1TEMP, 0) > d.P, "
                               "s.SFIYAT1TEMP / d.P * 100 - 100, s.REZERV) WHERE s.SIRKOD = ?")
                    .arg(db::quoteIdentifier(table), values.sql, withoutVat),
                values.params + QVariantList{company});
    });
}

}  // namespace zitra::documents
