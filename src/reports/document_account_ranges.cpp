/*
 * Gives the document reports their account filters and the SQL conditions that go with them.
 * documentAccountRanges fixes the ranges and their order, and the captions, the bounds and the
 * conditions are all matched to it by position. A listing first reads its bounds, which may refuse
 * the input, and then appends them to its query.
 */
#include "reports/document_account_ranges.h"

#include "report_form/range_condition.h"
#include "session/form_context.h"

namespace zitra::reports {

// Throws ListRefused when the text is not a whole number, so a caller needs no check of its own
// and no query is started with a bad bound.
int wholeBound(const QString& text) {
    const std::optional<int> bound = accounts::rangeBound(text);
    if (!bound)
        throw report_form::ListRefused{report_form::notWholeNumberMessage(text), true};
    return *bound;
}

std::vector<shell::CodeRange> documentAccountRanges() {
    return {accounts::accountTypeRange(),   accounts::groupRange(0), accounts::groupRange(1),
            accounts::groupRange(2),        accounts::groupRange(3), accounts::accountRange(),
            accounts::representativeRange()};
}

std::vector<AccountBounds> documentAccountBounds(const report_form::ListRequest& list) {
    std::vector<AccountBounds> bounds;
    for (const auto& [from, to] : accounts::rangeBounds(documentAccountRanges(), list))
        bounds.push_back({from, to});
    return bounds;
}

// Bounds pair with ranges by index, and a shorter bounds list simply leaves the later ranges out.
// Text and values are appended in step, so sql must have no unfilled question mark after this
// point. The column names come from the code and the bounds are bound as parameters.
void appendAccountBounds(QString& sql, QVariantList& params, const std::vector<AccountBounds>& bounds) {
    const std::vector<shell::CodeRange> ranges = documentAccountRanges();
    for (std::size_t i = 0; i < ranges.size() && i < bounds.size(); ++i) {
        sql += QStringLiteral(" AND `%1` BETWEEN ? AND ?").arg(QString::fromLatin1(ranges[i].column));
        params << bounds[i].from << bounds[i].to;
    }
}

std::vector<report_form::CodeRangeFilter> documentAccountFilters() {
    // One caption for each range, in the same order. A range added to documentAccountRanges needs
    // its caption here, or the loop below reads past the array.
    static const char* const captions[] = {
        "Cari Hesap Türü",     "Cari Hesap Grup", "Cari Hesap Grup (1)", "Cari Hesap Grup (2)",
        "Cari Hesap Grup (3)", "Cari Hesap Kodu", "Müşteri Temsilcisi"};
    const std::vector<shell::CodeRange> ranges = documentAccountRanges();
    std::vector<report_form::CodeRangeFilter> filters;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        report_form::CodeRangeFilter filter = accounts::rangeFilter(ranges[i]);
        filter.caption = QString::fromUtf8(captions[i]);
        filters.push_back(filter);
    }
    return filters;
}

QStringList accountSummaryFields() {
    return QStringList{QStringLiteral("SIRKET")} << shell::summaryFieldsOf(documentAccountRanges());
}

}  // namespace zitra::reports
