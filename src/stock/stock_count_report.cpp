/*
 * Lists stock counts with one grouped query over stkdet. Optional filters extend the SQL and the
 * parameter list side by side; the placeholders are positional, so both must grow in the same
 * order.
 */
#include "stock/stock_count_report.h"

#include "format/number_text.h"

namespace zitra::stock {

QVariant numberBound(const QString& text) {
    const std::optional<double> number = format::parseNumber(text);
    return number ? QVariant(*number) : QVariant(text);
}

const QStringList& stockCountFields() {
    static const QStringList fields{QStringLiteral("MALKODU"), QStringLiteral("MALADI"),
                                    QStringLiteral("BIRIMI"),  QStringLiteral("MEVCUT"),
                                    QStringLiteral("SAYIM"),   QStringLiteral("FARK"),
                                    QStringLiteral("TUTAR")};
    return fields;
}

std::vector<QVariantMap> listStockCounts(db::Database& db, const StockReportFilter& filter) {
    // A line with FARK 10 and PARCASAYIS 8 gives MEVCUT 10, SAYIM 8 and FARK -2, so a negative
    // difference means less was counted than booked. MAX(BIRIMI) picks one unit per item instead
    // of splitting its row.
    QString sql = QStringLiteral(
        "SELECT MALKODU, MALADI, MAX(BIRIMI) AS BIRIMI, SUM(FARK) AS MEVCUT, SUM(PARCASAYIS) AS SAYIM, "
        "SUM(PARCASAYIS - FARK) AS FARK, SUM(MIKTAR * FIYATI) AS TUTAR FROM stkdet "
        "WHERE SIRKOD = ? AND FISTUR = 224 AND TIP = ? AND FISTAR BETWEEN ? AND ?");
    QVariantList params{filter.company, QStringLiteral("Malzeme"), filter.from, filter.to};
    // The warehouse may stand on either side of a line, so its code is bound twice.
    if (filter.warehouse != -1) {
        sql += QStringLiteral(" AND (DEPOKODU = ? OR GIRISDEPOKODU = ?)");
        params << filter.warehouse << filter.warehouse;
    }
    if (filter.stockCode.applies()) {
        sql += QStringLiteral(" AND MALKODU BETWEEN ? AND ?");
        params << filter.stockCode.from << filter.stockCode.to;
    }
    const std::pair<const CodeRange*, const char*> numberRanges[] = {
        {&filter.mainGroup, "STOKGRUPKODU"},
        {&filter.subGroup, "STOKGRUPKODU1"},
        {&filter.detailGroup, "STOKGRUPKODU2"},
        {&filter.account, "FIRKOD"},
    };
    for (const auto& [range, column] : numberRanges) {
        if (!range->applies())
            continue;
        // Only the column name, from the table above, enters the SQL text; the typed bounds go in
        // as parameters.
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QLatin1String(column));
        params << numberBound(range->from) << numberBound(range->to);
    }
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI");
    return db.rows(sql, params);
}

}  // namespace zitra::stock
