#include <algorithm>
#include <map>

#include "stock-reports/costing.h"
#include "stock-reports/range_conditions.h"
#include "stock/line_access.h"

namespace zitra::stock_reports {

namespace {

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

// Entries (layers) or exits of one table. A layer is dated by its line, an exit of a dispatch note by the
// dispatch; an exit needs neither the item's name nor the prices. The whole numbers come cast, so the
// driver hands them over as numbers instead of text to be parsed, which over a million lines is most of
// the read's time.
void readLines(db::Database& db, const CostingRequest& request, const std::vector<int>& kinds, bool dispatch,
               bool layers, std::vector<FifoLine>& lines) {
    if (kinds.empty())
        return;
    const LineQuery query(request, kinds, dispatch);
    const QString date = dispatch && !layers ? QStringLiteral("IRSTAR") : QStringLiteral("FISTAR");
    const QString sql = QStringLiteral(
                            "SELECT MALKODU, %1 AS TARIH, CAST(FISTUR AS SIGNED), CAST(FISNO AS SIGNED), "
                            "CAST(SIRA AS SIGNED), BIRIMI, MIKTAR%2 FROM %3")
                            .arg(date, layers ? QStringLiteral(", MALADI, FIYATI, DOVIZFIYATI") : QString(),
                                 lineSource(db, request, dispatch)) +
                        query.where;
    db::Query rows = db.exec(sql, query.params);
    while (rows.next()) {
        FifoLine line{rows.value(0).toString(), {},
                      rows.value(1).toDate(),   rows.value(2).toInt(),
                      rows.value(3).toDouble(), rows.value(4).toDouble(),
                      rows.value(5).toString(), rows.value(6).toDouble()};
        if (layers) {
            line.name = rows.value(7).toString();
            line.price = rows.value(8).toDouble();
            line.foreignPrice = rows.value(9).toDouble();
        }
        lines.push_back(std::move(line));
    }
}

// Each line's place of its code among all the codes read, in the database's binary code order: the lines
// then sort and split by item on whole numbers instead of comparing a million strings.
void rankCodes(std::vector<FifoLine>& entries, std::vector<FifoLine>& exits) {
    QHash<QString, int> ranks;
    for (const auto* lines : {&entries, &exits})
        for (const FifoLine& line : *lines) ranks.insert(line.code, 0);
    QStringList codes = ranks.keys();
    std::sort(codes.begin(), codes.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    for (int i = 0; i < codes.size(); ++i) ranks[codes[i]] = i;
    for (auto* lines : {&entries, &exits})
        for (FifoLine& line : *lines) line.codeRank = ranks.value(line.code);
}

bool lineBefore(const FifoLine& a, const FifoLine& b) {
    return std::tie(a.codeRank, a.date, a.type, a.number, a.line) <
           std::tie(b.codeRank, b.date, b.type, b.number, b.line);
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
    constexpr qsizetype kChunk = 500;
    for (qsizetype start = 0; start < codes.size(); start += kChunk) {
        const QStringList part = codes.mid(start, kChunk);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        const QString sql =
            QStringLiteral(
                "SELECT KODU, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`, DOVIZTURU, "
                "ORTALISFIYATI, ORTSATISFIYATI, ORTALISFIYATIDVZ, ORTSATISFIYATIDVZ, ALISFIYAT, "
                "SFIYAT1, USDALIS, USDSATIS FROM stok WHERE SIRKOD = ? AND KODU IN (%1)")
                .arg(placeholders(part.size()));
        for (const QVariantMap& row : db.rows(sql, params)) {
            const auto d = [&row](const char* column) {
                return row.value(QString::fromLatin1(column)).toDouble();
            };
            cards.insert(row.value(QStringLiteral("KODU")).toString(),
                         {stock::cardUnitsOf(row), row.value(QStringLiteral("DOVIZTURU")).toString(),
                          d("ORTALISFIYATI"), d("ORTSATISFIYATI"), d("ORTALISFIYATIDVZ"),
                          d("ORTSATISFIYATIDVZ"), d("ALISFIYAT"), d("SFIYAT1"), d("USDALIS"), d("USDSATIS")});
        }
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
    readSums(db, request, joined(kinds.dispatchEntries, kinds.dispatchExits), true, sums);
    std::stable_sort(sums.begin(), sums.end(),
                     [](const MovementSum& a, const MovementSum& b) { return a.code.compare(b.code) < 0; });
    CostingResult result;
    result.linesFound = !sums.empty();
    result.data = averageRows(sums, readCards(db, request.company, codesOf(sums)), request);
    result.totals = costingTotals(result.data);
    return result;
}

CostingResult fifoCosting(db::Database& db, const CostingRequest& request) {
    const MovementKinds& kinds = request.kinds;
    std::vector<FifoLine> entries;
    std::vector<FifoLine> exits;
    readLines(db, request, kinds.entries, false, true, entries);
    readLines(db, request, kinds.dispatchEntries, true, true, entries);
    CostingResult result;
    result.linesFound = !entries.empty();
    if (!result.linesFound)
        return result;
    readLines(db, request, kinds.exits, false, false, exits);
    readLines(db, request, kinds.dispatchExits, true, false, exits);
    rankCodes(entries, exits);
    std::sort(entries.begin(), entries.end(), lineBefore);
    std::sort(exits.begin(), exits.end(), lineBefore);
    const Cards cards = readCards(db, request.company, codesOf(entries));
    std::vector<FifoLine> remaining;
    auto exit = exits.begin();
    for (auto first = entries.begin(); first != entries.end();) {
        const int rank = first->codeRank;
        const auto otherItem = [rank](const FifoLine& line) { return line.codeRank != rank; };
        auto end = std::find_if(first, entries.end(), otherItem);
        while (exit != exits.end() && exit->codeRank < rank) ++exit;
        auto exitEnd = std::find_if(exit, exits.end(), otherItem);
        const auto card = cards.constFind(first->code);
        const std::vector<FifoLine> layers(first, end);
        const std::vector<FifoLine> itemExits(exit, exitEnd);
        for (FifoLine& layer :
             remainingLayers(layers, itemExits, card == cards.constEnd() ? stock::CardUnits{} : card->units))
            remaining.push_back(std::move(layer));
        first = end;
        exit = exitEnd;
    }
    result.data = fifoRows(remaining, cards, request);
    result.totals = costingTotals(result.data);
    return result;
}

}  // namespace zitra::stock_reports
