#include "stock/profit_loss_report.h"

#include <algorithm>

#include "money/money.h"

namespace zitra::stock {

namespace {

// Opening lines (15) and warehouse transfers (233) are on neither side.
constexpr const char* kEntryTypes = "10, 21, 200, 219, 220, 223, 224, 229, 232";
constexpr const char* kExitTypes = "11, 20, 100, 221, 222, 225, 226, 227, 228";

std::vector<QVariantMap> sides(db::Database& db, const StockReportFilter& filter, const char* types) {
    const QString sql =
        QStringLiteral(
            "SELECT MALKODU, MALADI, SUM(MIKTAR) AS MIKTAR, SUM(TUTAR) AS TUTAR FROM stkdet "
            "WHERE SIRKOD = ? AND FISTUR IN (%1) AND STOKGRUPKODU BETWEEN ? AND ? "
            "AND STOKGRUPKODU1 BETWEEN ? AND ? AND STOKGRUPKODU2 BETWEEN ? AND ? AND FISTAR BETWEEN ? AND ? "
            "AND FIRKOD BETWEEN ? AND ? AND MALKODU BETWEEN ? AND ? AND HESAPTURU < 3 "
            "GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI")
            .arg(QLatin1String(types));
    return db.rows(sql, {filter.company, numberBound(filter.mainGroup.from), numberBound(filter.mainGroup.to),
                         numberBound(filter.subGroup.from), numberBound(filter.subGroup.to),
                         numberBound(filter.detailGroup.from), numberBound(filter.detailGroup.to),
                         filter.from, filter.to, numberBound(filter.account.from),
                         numberBound(filter.account.to), filter.stockCode.from, filter.stockCode.to});
}

money::Money amountOf(const QVariant& value) {
    return money::Money::fromDouble(value.toDouble());
}

}  // namespace

const QStringList& profitLossFields() {
    static const QStringList fields{QStringLiteral("KODU"),
                                    QStringLiteral("ADI"),
                                    QStringLiteral("GIRISLER"),
                                    QStringLiteral("CIKISLAR"),
                                    QStringLiteral("KALAN"),
                                    QStringLiteral("GIRISLERINTUTARI"),
                                    QStringLiteral("CIKISLARINTUTARI"),
                                    QStringLiteral("KARZARAR")};
    return fields;
}

std::vector<QVariantMap> listProfitLoss(db::Database& db, const StockReportFilter& filter) {
    std::vector<QVariantMap> data;
    for (const QVariantMap& entry : sides(db, filter, kEntryTypes))
        data.push_back({{QStringLiteral("KODU"), entry.value(QStringLiteral("MALKODU"))},
                        {QStringLiteral("ADI"), entry.value(QStringLiteral("MALADI"))},
                        {QStringLiteral("GIRISLER"), entry.value(QStringLiteral("MIKTAR"))},
                        {QStringLiteral("GIRISLERINTUTARI"), entry.value(QStringLiteral("TUTAR"))}});
    for (const QVariantMap& exit : sides(db, filter, kExitTypes)) {
        const QString code = exit.value(QStringLiteral("MALKODU")).toString();
        // An item whose entry lines carry two names has two rows: its exits go to the first.
        auto row = std::find_if(data.begin(), data.end(), [&code](const QVariantMap& r) {
            return r.value(QStringLiteral("KODU")).toString() == code;
        });
        if (row == data.end()) {
            data.push_back({{QStringLiteral("KODU"), exit.value(QStringLiteral("MALKODU"))},
                            {QStringLiteral("ADI"), exit.value(QStringLiteral("MALADI"))}});
            row = data.end() - 1;
        }
        const double entered = row->value(QStringLiteral("GIRISLER")).toDouble();
        const double issued = exit.value(QStringLiteral("MIKTAR")).toDouble();
        row->insert(QStringLiteral("CIKISLAR"), issued);
        row->insert(QStringLiteral("CIKISLARINTUTARI"), exit.value(QStringLiteral("TUTAR")));
        row->insert(QStringLiteral("KALAN"), entered - issued);
        const money::Money cost = amountOf(row->value(QStringLiteral("GIRISLERINTUTARI")));
        const money::Money revenue = amountOf(exit.value(QStringLiteral("TUTAR")));
        if (cost < revenue)
            row->insert(QStringLiteral("KARZARAR"), (revenue - cost).toDouble());
    }
    return data;
}

}  // namespace zitra::stock
