#include "floors/instalment_balance_floor.h"

namespace zitra::bench {

std::vector<BalanceFloorRow> customerBalanceFloor(db::Database& db, const QString& company, double fromCode,
                                                  double toCode, const QDate& reference) {
    // One GROUP BY FIRKOD with the three conditional sums over the covering index, then the cards of the
    // grouped rows: joined before the grouping, every plan row would look its card up.
    db::Query q = db.exec(
        QStringLiteral(
            "SELECT d.FIRKOD, f.FIRMAADI, f.TELEFON1, f.TELEFON2, d.GECMIS, d.GELEN, d.GELECEK FROM (SELECT "
            "FIRKOD, SUM(IF(VADETAR < ?, KALAN, NULL)) AS GECMIS, SUM(IF(VADETAR = ?, KALAN, NULL)) AS "
            "GELEN, SUM(IF(VADETAR > ?, KALAN, NULL)) AS GELECEK FROM kredistkdet FORCE INDEX "
            "(ix_sirkod_firkod_balance) WHERE SIRKOD = ? AND FIRKOD BETWEEN ? AND ? AND FIRKOD > 0 AND "
            "KALAN > 0 AND BANKAKODU < 1 AND VADETAR IS NOT NULL GROUP BY FIRKOD) d LEFT JOIN firma f ON "
            "f.SIRKOD = ? AND f.FIRKOD = d.FIRKOD ORDER BY d.FIRKOD"),
        {reference, reference, reference, company, fromCode, toCode, company});
    std::vector<BalanceFloorRow> rows;
    while (q.next())
        rows.push_back(
            {q.value(0).toDouble(), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    return rows;
}

}  // namespace zitra::bench
