#include "reports/item_unit_totals.h"

#include <algorithm>

#include "stock-reports/costing.h"
#include "stock/card_units.h"

namespace zitra::reports {

std::vector<ItemLine> readItemLines(db::Database& db, const QString& sql, const QVariantList& params,
                                    bool withDiscount) {
    db::Query query = db.exec(sql, params);
    std::vector<ItemLine> lines;
    while (query.next())
        lines.push_back({query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toDouble(), query.value(0).toInt(), query.value(5).toDouble(),
                         withDiscount ? query.value(6).toDouble() : 0.0});
    return lines;
}

LineSide sideOf(int kind) {
    static const int entries[] = {10, 21, 219, 220, 223, 224, 229, 232};
    static const int exits[] = {11, 20, 100, 221, 222, 225, 226, 227, 228};
    if (std::find(std::begin(entries), std::end(entries), kind) != std::end(entries))
        return LineSide::Entry;
    if (std::find(std::begin(exits), std::end(exits), kind) != std::end(exits))
        return LineSide::Exit;
    return LineSide::Neither;
}

std::vector<ItemTotals> itemTotals(db::Database& db, const QString& company, std::vector<ItemLine> lines,
                                   int slot, const std::function<LineSide(int kind)>& side,
                                   const report_form::Advance& advance) {
    // Codes compare exactly, as the code columns do: "a" and "A" are two items.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ItemLine& a, const ItemLine& b) { return a.code < b.code; });
    QStringList codes;
    for (const ItemLine& line : lines)
        if (codes.isEmpty() || codes.back() != line.code)
            codes << line.code;
    const stock_reports::Cards cards = stock_reports::readCards(db, company, codes);

    std::vector<ItemTotals> items;
    struct Quantities {
        double entries = 0;
        double exits = 0;
    } main;
    const auto close = [&](const stock::CardUnits& units) {
        ItemTotals& item = items.back();
        const stock::CardUnit& chosen = units[std::clamp(slot, 0, 2)];
        if (chosen.name.isEmpty()) {
            item.unit = QStringLiteral("Tanımsız");
            item.entryAmount = item.entryDiscount = item.exitAmount = item.exitDiscount = money::Money();
            item.entries = item.exits = 0;
            return;
        }
        item.unit = chosen.name;
        item.entries = chosen.factor == 0 ? 0 : main.entries / chosen.factor;
        item.exits = chosen.factor == 0 ? 0 : main.exits / chosen.factor;
    };
    stock::CardUnits units;
    const qsizetype count = static_cast<qsizetype>(lines.size());
    qsizetype position = 0;
    for (const ItemLine& line : lines) {
        if (advance)
            advance(position++, count);
        if (items.empty() || items.back().code != line.code) {
            if (!items.empty())
                close(units);
            units = cards.value(line.code).units;
            items.push_back({line.code, line.name});
            main = {};
        }
        const std::optional<double> quantity = stock::inMainUnits(units, line.unit, line.quantity);
        const LineSide lineSide = side(line.kind);
        if (!quantity || lineSide == LineSide::Neither)
            continue;
        ItemTotals& item = items.back();
        const money::Money amount = money::Money::fromDouble(line.amount);
        const money::Money discount = money::Money::fromDouble(line.discount);
        if (lineSide == LineSide::Entry) {
            main.entries += *quantity;
            item.entryAmount += amount;
            item.entryDiscount += discount;
        } else {
            main.exits += *quantity;
            item.exitAmount += amount;
            item.exitDiscount += discount;
        }
    }
    if (!items.empty())
        close(units);
    return items;
}

}  // namespace zitra::reports
