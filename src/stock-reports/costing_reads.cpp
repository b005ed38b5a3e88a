#include <algorithm>
#include <map>

#include "report_form/range_condition.h"
#include "stock-reports/costing.h"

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
        const struct {
            const report_form::Range& range;
            const char* column;
            bool numeric;
        } ranges[] = {{request.stock, "MALKODU", false},         {request.mainGroup, "STOKGRUPKODU", true},
                      {request.subGroup, "STOKGRUPKODU1", true}, {request.detailGroup, "STOKGRUPKODU2", true},
                      {request.supplier, "Uretici", true},       {request.warehouse, "DEPOKODU", true}};
        for (const auto& range : ranges)
            if (range.range.applies())
                report_form::appendOpenLowerRange(where, params, QString::fromLatin1(range.column),
                                                  range.range, range.numeric);
        if (dispatch)
            where += QStringLiteral(" AND FATNO = 0");
    }
};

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
        QStringLiteral("SELECT MALKODU, MAX(MALADI) AS MALADI, FISTUR, BIRIMI, SUM(MIKTAR) AS MIKTAR FROM %1")
            .arg(dispatch ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet")) +
        query.where + QStringLiteral(" GROUP BY MALKODU, FISTUR, BIRIMI");
    db::Query rows = db.exec(sql, query.params);
    while (rows.next())
        sums.push_back({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toInt(),
                        rows.value(3).toString(), rows.value(4).toDouble()});
}

// Entries or exits of one table; a dispatch-note line is dated by its dispatch date unless `lineDate`.
void readLines(db::Database& db, const CostingRequest& request, const std::vector<int>& kinds, bool dispatch,
               bool lineDate, std::vector<FifoLine>& lines) {
    if (kinds.empty())
        return;
    const LineQuery query(request, kinds, dispatch);
    const QString date = dispatch && !lineDate ? QStringLiteral("IRSTAR") : QStringLiteral("FISTAR");
    const QString sql =
        QStringLiteral(
            "SELECT MALKODU, MALADI, %1 AS TARIH, FISTUR, FISNO, SIRA, BIRIMI, MIKTAR, FIYATI, "
            "DOVIZFIYATI FROM %2")
            .arg(date, dispatch ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet")) +
        query.where;
    db::Query rows = db.exec(sql, query.params);
    while (rows.next())
        lines.push_back({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toDate(),
                         rows.value(3).toInt(), rows.value(4).toDouble(), rows.value(5).toDouble(),
                         rows.value(6).toString(), rows.value(7).toDouble(), rows.value(8).toDouble(),
                         rows.value(9).toDouble()});
}

// Item codes compare as the database's binary code order does.
bool lineBefore(const FifoLine& a, const FifoLine& b) {
    if (const int byCode = a.code.compare(b.code); byCode != 0)
        return byCode < 0;
    return std::tie(a.date, a.type, a.number, a.line) < std::tie(b.date, b.type, b.number, b.line);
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
    std::sort(entries.begin(), entries.end(), lineBefore);
    std::sort(exits.begin(), exits.end(), lineBefore);
    const Cards cards = readCards(db, request.company, codesOf(entries));
    std::vector<FifoLine> remaining;
    auto exit = exits.begin();
    for (auto first = entries.begin(); first != entries.end();) {
        const QString code = first->code;
        auto end =
            std::find_if(first, entries.end(), [&code](const FifoLine& line) { return line.code != code; });
        while (exit != exits.end() && exit->code.compare(code) < 0) ++exit;
        auto exitEnd =
            std::find_if(exit, exits.end(), [&code](const FifoLine& line) { return line.code != code; });
        const auto card = cards.constFind(code);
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
