#include "reports/item_unit_totals.h"

#include <algorithm>
#include <iterator>

#include "db/own_connections.h"
#include "db/server_rounding.h"
#include "stock/card_units.h"
#include "stock/line_access.h"

namespace zitra::reports {

namespace {

// The units of the cards of these codes (in ascending order), by code: the unit columns alone, read by
// position (a year's items are many, and the whole card row of the costing reads costs more than the rest of
// the walk). Many codes whose cards are most of those between the first and the last are read in one pass
// over that stretch of the cards, not as lists of a thousand codes each; a code the stretch did not bring
// (a card it has not, a code the server orders elsewhere) is looked up as before.
QHash<QString, stock::CardUnits> unitsOfCards(db::Database& db, const QString& company,
                                              const QStringList& codes) {
    static const QString columns = QStringLiteral(
        "SELECT KODU, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR` FROM stok WHERE SIRKOD = ? ");
    QHash<QString, stock::CardUnits> units;
    units.reserve(codes.size());
    const auto add = [&units](db::Query query) {
        while (query.next())
            units.insert(query.value(0).toString(),
                         stock::cardUnitsOf(query.value(1).toString(), query.value(2).toString(),
                                            query.number(3), query.value(4).toString(), query.number(5)));
    };
    constexpr qsizetype kChunk = 1000;
    QStringList left = codes;
    if (codes.size() > kChunk) {
        const QVariantList stretch{company, codes.front(), codes.back()};
        const qlonglong cards =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ? AND KODU BETWEEN ? AND ?"),
                      stretch)
                .toLongLong();
        if (cards <= 2 * codes.size()) {
            add(db.exec(columns + QStringLiteral("AND KODU BETWEEN ? AND ?"), stretch));
            left.clear();
            for (const QString& code : codes)
                if (!units.contains(code))
                    left << code;
        }
    }
    for (qsizetype start = 0; start < left.size(); start += kChunk) {
        const QStringList part = left.mid(start, kChunk);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        add(db.exec(
            columns + QStringLiteral("AND KODU IN (%1)")
                          .arg(QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            params));
    }
    return units;
}

// Codes compare exactly, as the code columns do: "a" and "A" are two items. Grouped reads come as a few runs
// already in code order (each read's groups as the server sorted them), which are merged, stably, instead of
// sorting every group anew; groups in any other order are sorted.
void sortByCode(std::vector<ItemGroup>& groups) {
    const auto less = [](const ItemGroup& a, const ItemGroup& b) { return a.code < b.code; };
    constexpr std::size_t kFewRuns = 16;
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < groups.size() && starts.size() <= kFewRuns; ++i)
        if (less(groups[i], groups[i - 1]))
            starts.push_back(i);
    if (starts.size() > kFewRuns) {
        std::stable_sort(groups.begin(), groups.end(), less);
        return;
    }
    starts.push_back(groups.size());
    const auto at = [&groups](std::size_t i) { return groups.begin() + std::ptrdiff_t(i); };
    while (starts.size() > 2) {
        const std::size_t runs = starts.size() - 1;
        std::vector<std::size_t> merged{0};
        for (std::size_t k = 0; k + 2 <= runs; k += 2) {
            std::inplace_merge(at(starts[k]), at(starts[k + 1]), at(starts[k + 2]), less);
            merged.push_back(starts[k + 2]);
        }
        if (runs % 2 == 1)
            merged.push_back(starts[runs]);
        starts = std::move(merged);
    }
}

}  // namespace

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
    std::vector<ItemGroup> groups;
    groups.reserve(lines.size());
    for (ItemLine& line : lines)
        groups.push_back({std::move(line.code), std::move(line.name), std::move(line.unit), line.kind,
                          line.quantity, money::Money::fromDouble(line.amount),
                          money::Money::fromDouble(line.discount)});
    return itemGroupTotals(db, company, std::move(groups), slot, side, advance);
}

std::vector<ItemGroup> readItemGroups(db::Database& db, const QString& access, const QString& where,
                                      const QVariantList& params) {
    return readItemGroups(db, QStringLiteral("stkdet"), QStringLiteral("TUTAR"), access, where, params);
}

std::vector<ItemGroup> readItemGroups(db::Database& db, const QString& table, const QString& amountColumn,
                                      const QString& access, const QString& where,
                                      const QVariantList& params) {
    // Amounts to be rounded here are grouped by their own value and rounded once per value (the server's
    // sum of such a group is not read: the condition is weighed once a line). Codes and units group byte
    // for byte, as the walk compares them (the unit column's own collation would take "Koli" for "KOLI").
    const QString sql =
        QStringLiteral(
            "SELECT SQL_BIG_RESULT MALKODU COLLATE utf8mb4_nopad_bin AS K, BIRIMI COLLATE utf8mb4_nopad_bin "
            "AS B, CAST(FISTUR AS SIGNED) AS T, %1 AS A, MIN(MALADI), SUM(MIKTAR), %2, COUNT(*) FROM %3%4")
            .arg(db::amountApart(amountColumn), db::roundedUnitsSum(amountColumn), table, access) +
        where + QStringLiteral(" GROUP BY K, B, T, A");
    db::Query query = db.exec(sql, params);
    std::vector<ItemGroup> groups;
    if (query.size() > 0)
        groups.reserve(std::size_t(query.size()));
    while (query.next()) {
        const money::Money amount = db::groupSum(query.value(3), query.value(6), query.value(7).toDouble());
        groups.push_back({query.value(0).toString(), query.value(4).toString(), query.value(1).toString(),
                          query.value(2).toInt(), query.number(5), amount});
    }
    return groups;
}

std::vector<ItemGroup> readItemGroupsInParts(db::Database& db, const QString& company, const QString& access,
                                             const QString& where, const QVariantList& params, int parts) {
    parts = db::partsOfRead(db, parts);
    // The cuts are cards' codes, even shares of the cards apart: most items have lines alike.
    QVariantList cuts;
    if (parts > 1 && access == QLatin1String(stock::kPrimaryKeyLineAccess)) {
        const qlonglong cards =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?"), {company}).toLongLong();
        if (cards >= 2 * parts) {
            for (int i = 1; i < parts; ++i) {
                const QString code =
                    db.scalar(QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? ORDER BY "
                                             "KODU LIMIT 1 OFFSET ?"),
                              {company, cards * i / parts})
                        .toString();
                if (cuts.isEmpty() || cuts.back().toString() != code)
                    cuts << code;
            }
        }
    }
    if (cuts.isEmpty())
        return readItemGroups(db, access, where, params);
    std::vector<std::vector<ItemGroup>> read(std::size_t(cuts.size()) + 1);
    db::runOnOwnConnections(db.settings(), int(read.size()), [&](int part, db::Database& connection) {
        QString bounded = where;
        QVariantList partParams = params;
        db::narrowToPart(bounded, partParams, QStringLiteral("MALKODU"), cuts, part);
        // A stretch of codes is read by the item index: by the primary key each part would read the whole
        // period.
        read[std::size_t(part)] =
            readItemGroups(connection, QStringLiteral(" FORCE INDEX (ix_stkdet_sirkod_malkodu_fistar)"),
                           bounded, partParams);
    });
    std::vector<ItemGroup> groups = std::move(read.front());
    for (std::size_t part = 1; part < read.size(); ++part)
        groups.insert(groups.end(), std::make_move_iterator(read[part].begin()),
                      std::make_move_iterator(read[part].end()));
    return groups;
}

std::vector<ItemTotals> itemGroupTotals(db::Database& db, const QString& company,
                                        std::vector<ItemGroup> groups, int slot,
                                        const std::function<LineSide(int kind)>& side,
                                        const report_form::Advance& advance) {
    sortByCode(groups);
    QStringList codes;
    for (const ItemGroup& group : groups)
        if (codes.isEmpty() || codes.back() != group.code)
            codes << group.code;
    const QHash<QString, stock::CardUnits> cards = unitsOfCards(db, company, codes);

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
    const qsizetype count = static_cast<qsizetype>(groups.size());
    qsizetype position = 0;
    for (const ItemGroup& group : groups) {
        if (advance)
            advance(position++, count);
        if (items.empty() || items.back().code != group.code) {
            if (!items.empty())
                close(units);
            units = cards.value(group.code);
            items.push_back({group.code, group.name});
            main = {};
        }
        const std::optional<double> quantity = stock::inMainUnits(units, group.unit, group.quantity);
        const LineSide groupSide = side(group.kind);
        if (!quantity || groupSide == LineSide::Neither)
            continue;
        ItemTotals& item = items.back();
        if (groupSide == LineSide::Entry) {
            main.entries += *quantity;
            item.entryAmount += group.amount;
            item.entryDiscount += group.discount;
        } else {
            main.exits += *quantity;
            item.exitAmount += group.amount;
            item.exitDiscount += group.discount;
        }
    }
    if (!items.empty())
        close(units);
    return items;
}

}  // namespace zitra::reports
