#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

#include "stock-reports/costing.h"
#include "stock-reports/range_conditions.h"
#include "stock/line_access.h"

namespace zitra::stock_reports {

namespace {

bool hasKind(const std::vector<int>& kinds, int kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The lines of one table the request reads: the company, the kinds, the period on `dateColumn`, the
// ranges that apply, and for dispatch notes only those not yet invoiced.
struct LineQuery {
    QString where;
    QVariantList params;

    LineQuery(const CostingRequest& request, const std::vector<int>& kinds, bool dispatch) {
        const QString date = dispatch ? QStringLiteral("IRSTAR") : QStringLiteral("FISTAR");
        where = QStringLiteral(" WHERE SIRKOD = ? AND FISTUR IN (%1) AND %2 BETWEEN ? AND ?")
                    .arg(placeholders(qsizetype(kinds.size())), date);
        params << request.company;
        for (int kind : kinds) params << kind;
        params << request.from << request.to;
        appendFilledRanges(where, params,
                           {{request.stock, "MALKODU", false},
                            {request.mainGroup, "STOKGRUPKODU", true},
                            {request.subGroup, "STOKGRUPKODU1", true},
                            {request.detailGroup, "STOKGRUPKODU2", true},
                            {request.supplier, "Uretici", true},
                            {request.warehouse, "DEPOKODU", true}});
        if (dispatch)
            where += QStringLiteral(" AND FATNO = 0");
    }
};

// The period's lines are read the way the stock reports share (the server's own plan walks an index and
// looks every line up).
QString stockLineAccess(db::Database& db, const CostingRequest& request) {
    stock::LineAccessRequest access;
    access.company = request.company;
    if (request.stock.applies())
        access.codes = std::pair{request.stock.from.trimmed(), request.stock.to.trimmed()};
    access.dates = std::pair{request.from, request.to};
    return stock::stockLineAccess(db, access);
}

QString lineSource(db::Database& db, const CostingRequest& request, bool dispatch) {
    return dispatch ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet") + stockLineAccess(db, request);
}

std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

void readSums(db::Database& db, const CostingRequest& request, const std::vector<int>& kinds, bool dispatch,
              std::vector<MovementSum>& sums) {
    if (kinds.empty())
        return;
    const LineQuery query(request, kinds, dispatch);
    const QString sql =
        // Sorting groups the many lines of a long period faster than the server's keyed temporary table,
        // which outgrows memory at a few tens of thousands of groups.
        QStringLiteral(
            "SELECT SQL_BIG_RESULT MALKODU, MAX(MALADI) AS MALADI, FISTUR, BIRIMI, SUM(MIKTAR) AS MIKTAR "
            "FROM %1")
            .arg(lineSource(db, request, dispatch)) +
        query.where + QStringLiteral(" GROUP BY MALKODU, FISTUR, BIRIMI");
    db::Query rows = db.exec(sql, query.params);
    while (rows.next())
        sums.push_back({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toInt(),
                        rows.value(3).toString(), rows.value(4).toDouble()});
}

// The whole numbers come cast, so the driver hands them over as numbers instead of text to be parsed, which
// over a million lines is most of the read's time; the code comes as plain text, not as the bytes of its
// binary collation to be decoded once more. The quantity and price come as the server's text of the figure,
// which Query::number reads straight to the same number: a DOUBLE column the driver would turn into text
// and then parse once more into a number of its own before handing it over. A layer is valued at one of its
// prices, the one of the request's currency: only that one is read.
QString fifoColumns(const QString& date, const CostingRequest& request) {
    return QStringLiteral(
               "SELECT CAST(MALKODU AS CHAR), %1 AS TARIH, CAST(FISTUR AS SIGNED), CAST(FISNO AS SIGNED), "
               "CAST(SIRA AS SIGNED), BIRIMI, CAST(MIKTAR AS CHAR), MALADI, CAST(%2 AS CHAR) FROM ")
        .arg(date, request.currency == CurrencyBasis::Card ? QStringLiteral("DOVIZFIYATI")
                                                           : QStringLiteral("FIYATI"));
}

// One line of a first-in-first-out read as it waits for its item's turn: its age (the order exits consume
// in), its unit and its layer's name by their places in the read's lists, its quantity and the layer's one
// price, that of the request's currency. Lines alike in date, kind, number and line keep the order they were
// read in: the stock documents' before the dispatch notes'.
struct AgedLine {
    qint64 day = 0;  // the date's Julian day, ordered as its QDate
    int type = 0;
    double number = 0;  // FISNO
    double line = 0;    // SIRA
    quint32 read = 0;
    int unit = 0;
    int name = -1;
    double quantity = 0;
    double price = 0;
};

bool olderLine(const AgedLine& a, const AgedLine& b) {
    return std::tie(a.day, a.type, a.number, a.line, a.read) <
           std::tie(b.day, b.type, b.number, b.line, b.read);
}

// Every item's layers and exits, gathered by item as the lines come in whatever order the read gives them.
// The few units of the read and the names of an item's layers are kept once each, not once a line.
class ItemLines {
  public:
    struct Item {
        std::vector<AgedLine> layers;
        std::vector<AgedLine> exits;
        QStringList names;

        int nameOf(const QString& name) {
            if (names.isEmpty() || names.constLast() != name)
                names << name;
            return int(names.size()) - 1;
        }
    };

    Item& of(const QString& code) {
        auto found = index_.constFind(code);
        if (found == index_.constEnd())
            found = index_.insert(code, addItem(code));
        return items_[std::size_t(*found)];
    }
    // A line read of kind `type`, in the unit and of the quantity of its columns 5 and 6.
    AgedLine line(const db::Query& rows, int type) {
        return {rows.value(1).toDate().toJulianDay(),
                type,
                rows.value(3).toDouble(),
                rows.value(4).toDouble(),
                read_++,
                unitOf(rows.value(5).toString()),
                -1,
                rows.number(6),
                0};
    }
    const QStringList& units() const { return units_; }
    // The items that have a layer, in the database's binary code order.
    std::vector<std::pair<QString, Item*>> withLayers() {
        std::vector<std::pair<QString, Item*>> found;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!items_[i].layers.empty())
                found.emplace_back(codes_[i], &items_[i]);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        return found;
    }

  private:
    int addItem(const QString& code) {
        codes_.push_back(code);
        items_.emplace_back();
        return int(items_.size()) - 1;
    }
    int unitOf(const QString& unit) {
        if (lastUnit_ < 0 || units_.at(lastUnit_) != unit) {
            lastUnit_ = int(units_.indexOf(unit));
            if (lastUnit_ < 0) {
                units_ << unit;
                lastUnit_ = int(units_.size()) - 1;
            }
        }
        return lastUnit_;
    }

    QHash<QString, int> index_;
    std::vector<QString> codes_;
    std::vector<Item> items_;
    QStringList units_;
    int lastUnit_ = -1;
    quint32 read_ = 0;
};

// The name and price of a layer read, from its columns 7 and 8; an exit needs neither.
void addLayerValues(const db::Query& rows, ItemLines::Item& item, AgedLine& line) {
    line.name = item.nameOf(rows.value(7).toString());
    line.price = rows.number(8);
}

// The stock-document lines of the entry and exit kinds in one read: a kind on both sides gives a layer and
// an exit.
void readStockLines(db::Database& db, const CostingRequest& request, ItemLines& items) {
    const MovementKinds& kinds = request.kinds;
    std::vector<int> read = kinds.entries;
    for (int kind : kinds.exits)
        if (!hasKind(read, kind))
            read.push_back(kind);
    if (read.empty())
        return;
    const LineQuery query(request, read, false);
    db::Query rows =
        db.exec(fifoColumns(QStringLiteral("FISTAR"), request) + lineSource(db, request, false) + query.where,
                query.params);
    while (rows.next()) {
        const int type = rows.value(2).toInt();
        const bool layer = hasKind(kinds.entries, type);
        ItemLines::Item& item = items.of(rows.value(0).toString());
        AgedLine line = items.line(rows, type);
        if (!layer) {
            item.exits.push_back(line);
            continue;
        }
        addLayerValues(rows, item, line);
        if (hasKind(kinds.exits, type))
            item.exits.push_back(line);
        item.layers.push_back(line);
    }
}

// The dispatch-note lines of one side. A layer is dated by its line, an exit by the dispatch.
void readDispatchLines(db::Database& db, const CostingRequest& request, const std::vector<int>& kinds,
                       bool layers, ItemLines& items) {
    if (kinds.empty())
        return;
    const LineQuery query(request, kinds, true);
    db::Query rows =
        db.exec(fifoColumns(layers ? QStringLiteral("FISTAR") : QStringLiteral("IRSTAR"), request) +
                    lineSource(db, request, true) + query.where,
                query.params);
    while (rows.next()) {
        ItemLines::Item& item = items.of(rows.value(0).toString());
        AgedLine line = items.line(rows, rows.value(2).toInt());
        if (layers)
            addLayerValues(rows, item, line);
        (layers ? item.layers : item.exits).push_back(line);
    }
}

QStringList codesOf(const auto& lines) {
    QStringList codes;
    for (const auto& line : lines)
        if (codes.isEmpty() || codes.last() != line.code)
            codes << line.code;
    return codes;
}

}  // namespace

Cards readCards(db::Database& db, const QString& company, const QStringList& codes) {
    Cards cards;
    if (codes.isEmpty())
        return cards;
    cards.reserve(codes.size());
    // The figures come as the server's text of them, read straight to the same numbers (see fifoColumns).
    const QString columns = QStringLiteral(
        "SELECT KODU, BIRIM, `2BIRIM`, CAST(`2BIRIMMIKTAR` AS CHAR), `3BIRIM`, CAST(`3BIRIMMIKTAR` AS CHAR), "
        "DOVIZTURU, CAST(ORTALISFIYATI AS CHAR), CAST(ORTSATISFIYATI AS CHAR), CAST(ORTALISFIYATIDVZ AS "
        "CHAR), "
        "CAST(ORTSATISFIYATIDVZ AS CHAR), CAST(ALISFIYAT AS CHAR), CAST(SFIYAT1 AS CHAR), "
        "CAST(USDALIS AS CHAR), CAST(USDSATIS AS CHAR) FROM stok FORCE INDEX (PRIMARY) WHERE SIRKOD = ?");
    const auto keep = [&cards](const db::Query& rows, const QString& code) {
        const QVariantMap units{{QStringLiteral("BIRIM"), rows.value(1)},
                                {QStringLiteral("2BIRIM"), rows.value(2)},
                                {QStringLiteral("2BIRIMMIKTAR"), rows.number(3)},
                                {QStringLiteral("3BIRIM"), rows.value(4)},
                                {QStringLiteral("3BIRIMMIKTAR"), rows.number(5)}};
        cards.insert(code, {stock::cardUnitsOf(units), rows.value(6).toString(), rows.number(7),
                            rows.number(8), rows.number(9), rows.number(10), rows.number(11), rows.number(12),
                            rows.number(13), rows.number(14)});
    };
    // The cards are read by the primary key alone: every index of the table begins with the company, and the
    // server otherwise weighs each of them against a long list of codes, which took it longer than reading
    // the cards. A list of codes costs the server about four times a card of the company's cards read in
    // their order, so codes that make a quarter of those cards or more are picked out of them all.
    constexpr qsizetype kChunk = 500;
    constexpr qsizetype kScanShare = 4;
    if (codes.size() > kChunk &&
        codes.size() * kScanShare >=
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?"), {company}).toLongLong()) {
        const QSet<QString> wanted(codes.begin(), codes.end());
        db::Query rows = db.exec(columns, {company});
        while (rows.next())
            if (const QString code = rows.value(0).toString(); wanted.contains(code))
                keep(rows, code);
        return cards;
    }
    for (qsizetype start = 0; start < codes.size(); start += kChunk) {
        const QStringList part = codes.mid(start, kChunk);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        db::Query rows =
            db.exec(columns + QStringLiteral(" AND KODU IN (%1)").arg(placeholders(part.size())), params);
        while (rows.next()) keep(rows, rows.value(0).toString());
    }
    return cards;
}

QStringList itemCodesOf(const std::vector<QVariantMap>& rows) {
    QStringList codes;
    for (const QVariantMap& row : rows)
        if (codes.isEmpty() || codes.back() != row.value(QStringLiteral("MALKODU")).toString())
            codes << row.value(QStringLiteral("MALKODU")).toString();
    return codes;
}

CostingResult averageCosting(db::Database& db, const CostingRequest& request) {
    const MovementKinds& kinds = request.kinds;
    std::vector<MovementSum> sums;
    readSums(db, request, joined(joined(kinds.entries, kinds.exits), kinds.neither), false, sums);
    const auto dispatchStart = qsizetype(sums.size());
    readSums(db, request, joined(kinds.dispatchEntries, kinds.dispatchExits), true, sums);
    // Each read comes grouped in the database's code order, which is this order too for every code a card
    // can have: the two reads are merged, a code's document sums before its dispatch notes' as a stable sort
    // keeps them, in a pass instead of a sort of a long period's hundred thousand sums. Reads in another
    // order are sorted.
    const auto byCode = [](const MovementSum& a, const MovementSum& b) { return a.code.compare(b.code) < 0; };
    const auto middle = sums.begin() + dispatchStart;
    if (std::is_sorted(sums.begin(), middle, byCode) && std::is_sorted(middle, sums.end(), byCode))
        std::inplace_merge(sums.begin(), middle, sums.end(), byCode);
    else
        std::stable_sort(sums.begin(), sums.end(), byCode);
    CostingResult result;
    result.linesFound = !sums.empty();
    result.data = averageRows(sums, readCards(db, request.company, codesOf(sums)), request);
    result.totals = costingTotals(result.data);
    return result;
}

CostingResult fifoCosting(db::Database& db, const CostingRequest& request) {
    // One pass over the period's lines, each kept with its item; then each item's layers are consumed by its
    // exits, items in code order.
    ItemLines items;
    readStockLines(db, request, items);
    readDispatchLines(db, request, request.kinds.dispatchEntries, true, items);
    readDispatchLines(db, request, request.kinds.dispatchExits, false, items);
    const std::vector<std::pair<QString, ItemLines::Item*>> stocked = items.withLayers();
    CostingResult result;
    result.linesFound = !stocked.empty();
    if (!result.linesFound)
        return result;
    QStringList codes;
    codes.reserve(qsizetype(stocked.size()));
    for (const auto& [code, item] : stocked) codes << code;
    const Cards cards = readCards(db, request.company, codes);
    const bool foreign = request.currency == CurrencyBasis::Card;
    const QStringList& units = items.units();
    std::vector<std::optional<double>> factors(std::size_t(units.size()));
    std::vector<FifoLine> remaining;
    for (const auto& [code, item] : stocked) {
        std::sort(item->layers.begin(), item->layers.end(), olderLine);
        std::sort(item->exits.begin(), item->exits.end(), olderLine);
        const auto card = cards.constFind(code);
        const stock::CardUnits cardUnits = card == cards.constEnd() ? stock::CardUnits{} : card->units;
        for (qsizetype unit = 0; unit < units.size(); ++unit)
            factors[std::size_t(unit)] = consumingFactor(cardUnits, units.at(unit));
        takeRemainingLayers(
            item->layers, item->exits,
            [&factors](const AgedLine& line) { return factors[std::size_t(line.unit)]; },
            [&](const AgedLine& layer, double rest) {
                FifoLine left{code,
                              item->names.at(layer.name),
                              QDate::fromJulianDay(layer.day),
                              layer.type,
                              layer.number,
                              layer.line,
                              units.at(layer.unit),
                              rest};
                (foreign ? left.foreignPrice : left.price) = layer.price;
                remaining.push_back(std::move(left));
            });
    }
    result.data = fifoRows(remaining, cards, request);
    result.totals = costingTotals(result.data);
    return result;
}

}  // namespace zitra::stock_reports
