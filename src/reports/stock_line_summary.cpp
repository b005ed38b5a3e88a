/*
 * Turns the filter panel's values into the SQL conditions and the summary row of the reports over
 * stock lines, and sets up the filters that supply those values. The panel keys tie these parts
 * together: a filter's key is what the ranges and the summary are later read by. Conditions go to
 * a statement text and a parameter list that grow together, so a caller has to hand both on in the
 * order they were filled.
 */
#include "reports/stock_line_summary.h"

#include <algorithm>

#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "stock-reports/range_defaults.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::reports {

// The initialisers are positional and must follow the member order of StockLineRanges. workplace
// and department stay empty here, so a report that narrows by them fills them in afterwards.
StockLineRanges stockLineRanges(const report_form::FilterValues& values) {
    const auto range = [&values](const char* key) { return values.range(QString::fromLatin1(key)); };
    return {range("stock"),    range("mainGroup"), range("subGroup"),      range("detailGroup"),
            range("supplier"), range("account"),   range("representative")};
}

void appendStockLineRanges(QString& sql, QVariantList& params, const StockLineRanges& ranges) {
    const struct {
        const report_form::Range& range;
        const char* column;
    } numbers[] = {{ranges.account, "FIRKOD"},
                   {ranges.representative, "SATICIKODU"},
                   {ranges.mainGroup, "STOKGRUPKODU"},
                   {ranges.subGroup, "STOKGRUPKODU1"},
                   {ranges.detailGroup, "STOKGRUPKODU2"},
                   {ranges.supplier, "Uretici"},
                   {ranges.workplace, "ISYERI"},
                   {ranges.department, "BOLUM"}};
    // The number columns whose bounds read alike are held to them together: every one of them is at least
    // the from bound when the least is, and at most the to bound when the greatest is. A year's lines are
    // many, and the panel's untouched bounds are alike: two conditions a line instead of twelve.
    std::vector<bool> done(std::size(numbers));
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        if (done[i])
            continue;
        // Bounds are compared as trimmed text, so "1" and "01" land in separate groups, each with
        // its own condition.
        const QString from = numbers[i].range.from.trimmed();
        const QString to = numbers[i].range.to.trimmed();
        QStringList alike;
        // Starting at i itself means a group holds at least its own column, so `alike` is not
        // empty below.
        for (std::size_t j = i; j < std::size(numbers); ++j) {
            if (done[j] || numbers[j].range.from.trimmed() != from || numbers[j].range.to.trimmed() != to)
                continue;
            done[j] = true;
            // LEAST and GREATEST give NULL as soon as one argument is NULL, and the comparison
            // would then drop the line for a single missing code. Counting NULL as 0 keeps the
            // other columns' codes in play.
            alike << QStringLiteral("COALESCE(%1, 0)").arg(QString::fromLatin1(numbers[j].column));
        }
        if (alike.size() == 1) {
            report_form::appendOpenLowerRange(sql, params, QString::fromLatin1(numbers[i].column),
                                              numbers[i].range, true);
            continue;
        }
        // The from bound can only be tested on the least code and the to bound only on the
        // greatest, so each call leaves the other bound empty. With 10 to 20 and a line holding 5
        // and 15, GREATEST is 15 and passes, but LEAST is 5 and rules the line out.
        const QString columns = alike.join(QStringLiteral(", "));
        report_form::appendOpenLowerRange(sql, params, QStringLiteral("LEAST(%1)").arg(columns),
                                          {from, QString()}, true);
        report_form::appendOpenLowerRange(sql, params, QStringLiteral("GREATEST(%1)").arg(columns),
                                          {QString(), to}, true);
    }
    // The item code is the one range compared as text, so it keeps its own condition even when its
    // bounds read like those of the number columns.
    report_form::appendOpenLowerRange(sql, params, QStringLiteral("MALKODU"), ranges.stock, false);
}

// The stock reports' summary is taken first and the fields of these reports are inserted over it,
// replacing a value already held under the same name.
QVariantMap stockLineSummary(const report_form::ListRequest& list, int unitSlot) {
    const report_form::FilterValues& values = list.filters;
    const QString company = list.ctx.sirketBilgileri().SIRKOD;
    QVariantMap summary = stock::stockReportSummary(list.db, stock::stockReportFilter(list.ctx, values),
                                                    list.ctx.sirketBilgileri().CompanyName,
                                                    values.choice(QStringLiteral("warehouse")).text);
    static const QString unitNames[] = {QStringLiteral("Ana Birim"), QStringLiteral("2.Birim"),
                                        QStringLiteral("3.Birim")};
    // The clamp keeps the index within the three names: a slot of -1 reads as 0, and 5 as 2.
    summary.insert(QStringLiteral("Birim"), unitNames[std::clamp(unitSlot, 0, 2)]);
    const struct {
        const char* key;
        const char* field;
        const char* sql;
    } names[] = {
        {"supplier", "URETICI", "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"},
        {"representative", "SATICI", "SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ? LIMIT 1"}};
    for (const auto& name : names) {
        // Without a single code there is no one name to show, so the field is left as the stock
        // summary had it. The same holds below when the lookup yields nothing or NULL.
        const std::optional<qint64> code = values.range(QString::fromLatin1(name.key)).singleNumber();
        if (!code)
            continue;
        const QVariant found = list.db.scalar(QString::fromLatin1(name.sql), {company, *code});
        if (found.isValid() && !found.isNull())
            summary.insert(QString::fromLatin1(name.field), found);
    }
    return summary;
}

// The position of a caption is the slot number used for the unit, so reordering the captions would
// change what a choice means.
report_form::OptionFilter unitFilter() {
    report_form::OptionFilter unit{
        QStringLiteral("unit"),
        QStringLiteral("Birim Kriterleri"),
        {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}};
    unit.listsWhenChosen = true;
    unit.inEnterOrder = false;
    return unit;
}

// Since the numeric ranges share the same defaults, untouched ones read alike and
// appendStockLineRanges can fold them into one pair of conditions.
report_form::CodeRangeFilter stockLineRange(const char* key, const QString& caption, bool numeric,
                                            const char* picker, const char* field) {
    report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, field);
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = numeric ? stock_reports::kHighestNumber : stock_reports::kHighestItemCode;
    if (numeric)
        filter.wholeNumbers = report_form::WholeNumbers::WhenSingle;
    return filter;
}

}  // namespace zitra::reports
