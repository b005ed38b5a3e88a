/*
 * Computes the master production schedule: what is demanded, what stock covers, and the time and
 * materials the rest takes. demandedProducts sums the demand per product in its main unit, and
 * productRow nets it against stock in the unit shown while handing back the requirement in main
 * units. masterSchedule then reads recipe minutes and recipe inputs in bulk, keeps them in hashes
 * by product code, and joins them in memory product by product. The demand statement is used
 * twice, alone and as a subquery of the inputs statement, so its text and the value list from
 * demandValues must stay in step.
 */
#include "planning/mps_schedule.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "db/query.h"
#include "stock/card_units.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// One recipe line of a product. onHand and price come from the material's stock card and are 0
// when it has none, so such a material counts as wholly short and costs nothing.
struct Input {
    QString code;
    QString name;
    QString unit;
    double quantity = 0;  // per main unit of the product
    double onHand = 0;
    double price = 0;
};

// onHand and demandInMain are both in the main unit; productRow converts them to the unit shown.
struct Product {
    QString code;
    QString name;
    double onHand = 0;
    stock::CardUnits units;
    double demandInMain = 0;
};

// The demand lines of the range summed per product and unit (compared exactly), with the product's card
// (lines of a product without a card are left out). Sales-order lines carry no workplace or section: they
// count as 0 there, as a plan line without them does.
QString demandLines(const MpsRequest& r) {
    // Both statements take thirteen values in the same order, which lets demandValues serve
    // either. The constant 0 in the sales-order text keeps the section and workplace placeholders
    // in place: with a range of 0 to 999999999 every order line passes, with one starting at 5
    // none does.
    return r.fromPlans
               ? s("SELECT `MALKODU`, CAST(`BIRIMI` AS BINARY) AS `BIRIMI`, SUM(`MIKTAR`) AS `MIKTAR` FROM "
                   "`uretimplanlamadetay` WHERE `SIRKOD` = ? "
                   "AND `DONEM` = ? AND `DONEMKODU` = ? AND `FISTUR` = 219 AND `FISTAR` BETWEEN ? AND ? AND "
                   "`STOKGRUPKODU` BETWEEN ? AND ? AND `MALKODU` BETWEEN ? AND ? AND `BOLUM` BETWEEN ? AND ? "
                   "AND "
                   "`ISYERI` BETWEEN ? AND ? GROUP BY `MALKODU`, `BIRIMI`")
               : s("SELECT `MALKODU`, CAST(`BIRIMI` AS BINARY) AS `BIRIMI`, SUM(`MIKTAR`) AS `MIKTAR` FROM "
                   "`irsstkdet` WHERE `SIRKOD` = ? AND "
                   "`DONEM` = ? AND `DONEMKODU` = ? AND `FISTUR` = 230 AND `IRSTAR` BETWEEN ? AND ? AND "
                   "`FATNO` "
                   "= 0 "
                   "AND `STOKGRUPKODU` BETWEEN ? AND ? AND `MALKODU` BETWEEN ? AND ? AND 0 BETWEEN ? AND ? "
                   "AND "
                   "0 BETWEEN ? AND ? GROUP BY `MALKODU`, `BIRIMI`");
}

// The order follows the placeholders of demandLines: scope, dates, group, code, then section
// before workplace.
QVariantList demandValues(const QString& company, int period, int periodCode, const MpsRequest& r) {
    return {company,     period,          periodCode,   r.from,   r.to,
            r.groupFrom, r.groupTo,       r.codeFrom,   r.codeTo, r.sectionFrom,
            r.sectionTo, r.workplaceFrom, r.workplaceTo};
}

std::vector<Product> demandedProducts(db::Database& db, const QString& company, int period, int periodCode,
                                      const MpsRequest& r) {
    // The demand subquery stands before the join condition in the text, so its values are bound
    // first and the card's company is appended last.
    const auto rows = db.rows(
        s("SELECT d.`MALKODU`, d.`BIRIMI`, d.`MIKTAR`, st.`ADI`, st.`MEVCUT`, st.`BIRIM`, st.`2BIRIM`, "
          "st.`2BIRIMMIKTAR`, st.`3BIRIM`, st.`3BIRIMMIKTAR` FROM (%1) d JOIN `stok` st ON st.`SIRKOD` = ? "
          "AND "
          "st.`KODU` = d.`MALKODU` ORDER BY d.`MALKODU`")
            .arg(demandLines(r)),
        demandValues(company, period, periodCode, r) << company);
    std::vector<Product> products;
    for (const QVariantMap& row : rows) {
        const QString code = row.value(QStringLiteral("MALKODU")).toString();
        // A product demanded in several units comes back as several rows. Sorting by code puts
        // them next to each other, so comparing with the last product is enough to merge them;
        // without the ORDER BY a product could appear twice.
        if (products.empty() || products.back().code != code)
            products.push_back({code, row.value(QStringLiteral("ADI")).toString(),
                                row.value(QStringLiteral("MEVCUT")).toDouble(), stock::cardUnitsOf(row), 0});
        Product& product = products.back();
        // A line whose quantity cannot be turned into main units adds nothing, but its product
        // stays in the list, if need be with a demand of 0.
        if (const auto main =
                stock::inMainUnits(product.units, row.value(QStringLiteral("BIRIMI")).toString(),
                                   row.value(QStringLiteral("MIKTAR")).toDouble()))
            product.demandInMain += *main;
    }
    return products;
}

// Builds the row shown for a product and reports the requirement in main units through
// requirementInMain, which is set on every path.
QVariantMap productRow(const Product& p, int unit, double* requirementInMain) {
    // A unit outside 0 to 2 is pulled to the nearest end, so 5 shows the third unit and the index
    // stays within the card's units.
    const stock::CardUnit& chosen = p.units[size_t(std::clamp(unit, 0, 2))];
    QVariantMap row{{QStringLiteral("KODU"), p.code.left(20)},
                    {QStringLiteral("ADI"), p.name.left(40)},
                    {QStringLiteral("DURUM"), 1}};
    *requirementInMain = 0;
    // The card has no such unit: the row still appears, marked Tanımsız, with zero amounts. The
    // requirement stays 0, so the product gets no time and its inputs show nothing needed.
    if (chosen.name.isEmpty()) {
        row.insert(QStringLiteral("BIRIM"), s("Tanımsız"));
        row.insert(QStringLiteral("MEVCUT"), 0.0);
        row.insert(QStringLiteral("SIPARISMIKTARI"), 0.0);
        row.insert(QStringLiteral("IHTIYACMIKTARI"), 0.0);
        return row;
    }
    // With a box of 12, a demand of 30 pieces and 6 on hand become 2.5 and 0.5 boxes. The
    // requirement is 2 boxes, handed back as 24 pieces. A factor of 0 gives zeros in place of a
    // division by zero.
    const double factor = chosen.factor;
    const double onHand = factor == 0 ? 0.0 : p.onHand / factor;
    const double demand = factor == 0 ? 0.0 : p.demandInMain / factor;
    const double requirement = demand > onHand ? demand - onHand : 0.0;
    row.insert(QStringLiteral("BIRIM"), chosen.name.left(20));
    row.insert(QStringLiteral("MEVCUT"), onHand);
    row.insert(QStringLiteral("SIPARISMIKTARI"), demand);
    row.insert(QStringLiteral("IHTIYACMIKTARI"), requirement);
    // The recipe counts per main unit of the product: the requirement shown in boxes of 12 takes 12 times
    // the inputs and the time of one piece.
    *requirementInMain = requirement * factor;
    return row;
}

}  // namespace

MpsResult masterSchedule(db::Database& db, const QString& company, int period, int periodCode,
                         const MpsRequest& r) {
    MpsResult result;
    const std::vector<Product> products = demandedProducts(db, company, period, periodCode, r);
    // Without demand both lists stay empty and the recipe statements are not run.
    if (products.empty())
        return result;
    QHash<QString, int> minutes;  // the first recipe header's minutes per unit, by product
    for (const QVariantMap& row : db.rows(
             s("SELECT `MALZEME_KODU`, `SURE` FROM `uretimrecetesiana` WHERE `SIRKOD` = ? AND `DONEM` = ? "
               "AND "
               "`DONEMKODU` = ? AND `MALZEME_KODU` BETWEEN ? AND ? AND `BOLUM` BETWEEN ? AND ? AND `ISYERI` "
               "BETWEEN ? AND ? ORDER BY `MALZEME_KODU`, `RECETE_KODU`, `RECETE_ADI`"),
             {company, period, periodCode, r.codeFrom, r.codeTo, r.sectionFrom, r.sectionTo, r.workplaceFrom,
              r.workplaceTo})) {
        const QString code = row.value(QStringLiteral("MALZEME_KODU")).toString();
        // Rows arrive ordered by product and recipe, so the first one seen wins and later recipes
        // of the product do not change its minutes. The inputs below, in contrast, are gathered
        // from all recipes in range.
        if (!minutes.contains(code))
            minutes.insert(code, row.value(QStringLiteral("SURE")).toInt());
    }
    // Every recipe's inputs of the demanded products, by product; read straight from the result, as tens of
    // thousands of them come back.
    QHash<QString, std::vector<Input>> inputs;
    // The left join keeps inputs without a stock card, with stock and price 0. The demand subquery
    // stands last in the text, so its values follow the recipe's own.
    db::Query query = db.exec(
        s("SELECT g.`MALKODU`, g.`MALZEME_KODU`, g.`MALZEME_ADI`, g.`BIRIM`, g.`MIKTAR`, "
          "COALESCE(st.`MEVCUT`, 0), "
          "COALESCE(st.`ALISFIYAT`, 0) FROM `uretimrecetesi_girdi_detay` g LEFT JOIN `stok` st ON "
          "st.`SIRKOD` = "
          "g.`SIRKOD` AND st.`KODU` = g.`MALZEME_KODU` AND st.`DONEM` = g.`DONEM` AND st.`DONEMKODU` = "
          "g.`DONEMKODU` WHERE g.`SIRKOD` = ? AND g.`DONEM` = ? AND g.`DONEMKODU` = ? AND g.`MALKODU` "
          "BETWEEN ? "
          "AND ? AND g.`BOLUM` BETWEEN ? AND ? AND g.`ISYERI` BETWEEN ? AND ? AND g.`MALKODU` IN (SELECT "
          "d.`MALKODU` FROM (%1) d) ORDER BY g.`MALKODU`, g.`RECETE_KODU`, g.`RECETE_ADI`, g.`SIRA`")
            .arg(demandLines(r)),
        QVariantList{company, period, periodCode, r.codeFrom, r.codeTo, r.sectionFrom, r.sectionTo,
                     r.workplaceFrom, r.workplaceTo} +
            demandValues(company, period, periodCode, r));
    // Points into the hash, so it holds only until the next insertion, which may move the entries.
    // An insertion happens only when the product changes, and the pointer is taken anew at that
    // moment.
    std::vector<Input>* current = nullptr;
    QString currentProduct;
    while (query.next()) {
        const QString product = query.value(0).toString();
        if (!current || product != currentProduct) {
            currentProduct = product;
            current = &inputs[product];
        }
        current->push_back({query.value(1).toString().left(20), query.value(2).toString().left(40),
                            query.value(3).toString(), query.value(4).toDouble(), query.value(5).toDouble(),
                            query.value(6).toDouble()});
    }

    result.products.reserve(products.size());
    for (const Product& product : products) {
        double requirement = 0;
        QVariantMap row = productRow(product, r.unit, &requirement);
        // The copy for the product page is taken before the durations are added, so those rows
        // carry the product columns and DURUM without any time.
        result.products.push_back(row);
        if (minutes.contains(product.code)) {
            // At 15 minutes a unit, 24 units take 360 minutes: 6 hours, or 0.25 of a day. Days
            // count 24 hours, weeks 7 days (10080 minutes) and months 30 days. A total of 0 leaves
            // the five cells unset.
            const double total = minutes.value(product.code) * requirement;
            if (total != 0) {
                row.insert(QStringLiteral("SURE"), total);
                row.insert(QStringLiteral("SAAT"), total / 60);
                row.insert(QStringLiteral("GUN"), total / 60 / 24);
                row.insert(QStringLiteral("HAFTA"), total / 10080);
                row.insert(QStringLiteral("AY"), total / (30 * 24 * 60));
            }
        }
        // Added before its inputs, so each product heads its own group of rows; a product without
        // inputs is a group of one.
        result.schedule.push_back(row);
        const auto found = inputs.constFind(product.code);
        if (found == inputs.cend())
            continue;
        for (const Input& input : *found) {
            const double onHand = input.onHand;
            const double price = input.price;
            // The sign of the recipe quantity is ignored. With 0.5 per unit and a requirement of
            // 24, 12 are needed; 5 on hand leave a shortage of 7, and at a price of 3 TUTAR is 21.
            // Every row is compared with the material's full stock on hand by itself.
            const double needed = std::abs(input.quantity) * requirement;
            const double shortage = onHand >= needed ? 0.0 : needed - onHand;
            QVariantMap material{{QStringLiteral("KODU"), input.code},
                                 {QStringLiteral("ADI"), input.name},
                                 {QStringLiteral("BIRIM"), input.unit},
                                 {QStringLiteral("MEVCUT"), onHand},
                                 {QStringLiteral("FIYAT"), price},
                                 {QStringLiteral("SIPARISMIKTARI"), needed},
                                 {QStringLiteral("IHTIYACMIKTARI"), shortage}};
            // TUTAR prices the shortage, not the whole need, and stays unset when stock covers the
            // input.
            if (shortage != 0)
                material.insert(QStringLiteral("TUTAR"), price * shortage);
            result.schedule.push_back(material);
        }
    }
    return result;
}

}  // namespace zitra::planning
