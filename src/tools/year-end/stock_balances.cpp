/*
 * Works out from the ending year's stkdet lines how much of each item is left in the warehouses
 * other than the central one. The server adds up signed quantities per warehouse and item; the
 * loop then sorts the sums into unknown warehouses, the central one, and balances worth a
 * transfer. Unknown codes end up as warnings that quote a sample line. The entry and exit type
 * lists decide the sign and are shared by both queries.
 */
#include "tools/year-end/stock_balances.h"

#include <set>

namespace zitra::year_end {

namespace {

// A line counts in the card's main unit: its quantity times the main units in one of its unit (0 counts as
// 1).
const QString kMainUnits = QStringLiteral(
    "COALESCE(MIKTAR, 0) * CASE WHEN COALESCE(BIRIMMIKTARTEMP, 0) = 0 THEN 1 ELSE BIRIMMIKTARTEMP END");

// The code is passed apart from the line, since on a type 233 line the unknown warehouse can be
// the receiving one.
QString unknownWarehouseWarning(const QVariantMap& line, double code) {
    auto number = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); };
    return QStringLiteral(
               "Tanımlanmamış depo üzerine işlem görmüş hareket mevcut.\n"
               "SIRKOD:%1 FISTUR:%2 FISNO:%3\n"
               " MALKODU:%4 MALADI:%5\n"
               " İşlemi Yapılmaya Çalışılan Depo Kodu:%6\n"
               " Bu işlem MERKEZ DEPO adına varsayılıp işleme alınmayacaktır!\n"
               " Belirtilen bu sorun için program satıcınızdan destek alınız!")
        .arg(line.value("SIRKOD").toString(), number(line.value("FISTUR")), number(line.value("FISNO")),
             line.value("MALKODU").toString(), line.value("MALADI").toString(), number(code));
}

}  // namespace

// The lists are spliced into SQL IN clauses as text. Type 233 is in neither, because it takes from
// one warehouse and gives to another and is handled apart.
const QString& stockEntryTypes() {
    static const QString types = QStringLiteral("10, 15, 21, 200, 219, 220, 223, 224, 229, 232");
    return types;
}

const QString& stockExitTypes() {
    static const QString types = QStringLiteral("11, 20, 100, 221, 222, 225, 226, 227, 228");
    return types;
}

// MIN over no rows gives null, which COALESCE turns into 0.
double centralWarehouse(db::Database& db, const YearDatabases& dbs, const QString& company) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MIN(KODU), 0) FROM %1 WHERE SIRKOD = ?")
                    .arg(dbs.currentTable(QStringLiteral("ambar"))),
                {company})
        .toDouble();
}

WarehouseBalances warehouseBalances(db::Database& db, const YearDatabases& dbs, const QString& company) {
    WarehouseBalances result;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT KODU, ADI FROM %1 WHERE SIRKOD = ? ORDER BY KODU")
                     .arg(dbs.currentTable("ambar")),
                 {company}))
        result.warehouses.push_back({row.value("KODU").toDouble(), row.value("ADI").toString()});

    std::set<double> known;
    for (const Warehouse& w : result.warehouses) known.insert(w.code);

    const QString lines = dbs.currentTable(QStringLiteral("stkdet"));
    // A transfer (233) counts twice: the first half takes it from DEPOKODU, as it is not an entry
    // type, and the second adds it to GIRISDEPOKODU. Five units moved from warehouse 1 to 2 give
    // -5 and +5. A line of 3 with 12 main units per unit counts as 36.
    db::Query sums = db.exec(
        QStringLiteral(
            "SELECT w, MALKODU, SUM(q) FROM ("
            " SELECT DEPOKODU AS w, COALESCE(MALKODU, '') AS MALKODU,"
            "  CASE WHEN FISTUR IN (%2) THEN %3 ELSE -(%3) END AS q"
            "  FROM %1 WHERE SIRKOD = ? AND FISTUR IN (%2, %4, 233)"
            " UNION ALL"
            " SELECT GIRISDEPOKODU, COALESCE(MALKODU, ''), %3 FROM %1 WHERE SIRKOD = ? AND FISTUR = 233"
            ") t GROUP BY w, MALKODU ORDER BY w, MALKODU")
            .arg(lines, stockEntryTypes(), kMainUnits, stockExitTypes()),
        {company, company});
    std::set<double> unknown;
    const double central = result.warehouses.empty() ? 0 : result.warehouses.front().code;
    while (sums.next()) {
        const double code = sums.value(0).toDouble();
        if (!known.count(code)) {
            unknown.insert(code);
            continue;
        }
        if (code == central)
            continue;
        // Rounding comes before the test, so a remainder such as 0.00003 becomes zero and yields
        // no transfer.
        const money::Money left = money::Money::fromDouble(sums.value(2).toDouble());
        if (left > money::Money())
            result.left[code][sums.value(1).toString()] = left;
    }

    for (double code : unknown) {
        const std::vector<QVariantMap> first = db.rows(
            QStringLiteral(
                "SELECT SIRKOD, FISTUR, FISNO, MALKODU, MALADI FROM %1 WHERE SIRKOD = ? AND "
                "((FISTUR IN (%2, %3, 233) AND DEPOKODU = ?) OR (FISTUR = 233 AND GIRISDEPOKODU = ?)) "
                "ORDER BY FISTUR, FISNO, SIRA LIMIT 1")
                .arg(lines, stockEntryTypes(), stockExitTypes()),
            {company, code, code});
        if (!first.empty())
            result.warnings << unknownWarehouseWarning(first.front(), code);
    }
    return result;
}

}  // namespace zitra::year_end
