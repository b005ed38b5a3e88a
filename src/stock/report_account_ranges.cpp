/*
 * Turns one fixed table of account ranges into the filters of a report form, the conditions of its
 * query and the names in its summary. The table's key ties these together: a filter is declared
 * under it, and appendAccountRanges reads the entered bounds back under the same key.
 */
#include "stock/report_account_ranges.h"

#include "report_form/range_condition.h"
#include "stock/stock_count_report_form.h"

namespace zitra::stock {

const std::vector<shell::CodeRange>& accountRangeColumns() {
    using shell::CodeKind;
    // Built on the first call and shared afterwards, so the returned reference stays valid. Its
    // order is also the order of the filters and of the conditions.
    static const std::vector<shell::CodeRange> columns{
        {CodeKind::AccountType, "accountType", "Cari Hesap Türü", "HESAPTURU"},
        {CodeKind::AccountGroup, "group", "Cari Hesap Grup", "FIRMAGRUPKODU"},
        {CodeKind::AccountGroup1, "group1", "Cari Hesap Grup (1)", "FIRMAALTGRUPKODU"},
        {CodeKind::AccountGroup2, "group2", "Cari Hesap Grup (2)", "FIRMAALTGRUPKODU1"},
        {CodeKind::AccountGroup3, "group3", "Cari Hesap Grup (3)", "FIRMAALTGRUPKODU2"},
        {CodeKind::Account, "account", "Cari Hesap Kodu", "FIRKOD"},
        {CodeKind::Representative, "representative", "Müşteri Temsilcisi", "SATICIKODU"},
    };
    return columns;
}

std::vector<report_form::CodeRangeFilter> accountRangeFilters() {
    std::vector<report_form::CodeRangeFilter> filters;
    for (const shell::CodeRange& range : accountRangeColumns()) {
        report_form::CodeRangeFilter filter = stockRangeFilter(
            range.key, QString::fromUtf8(range.caption), true, range.code().picker, range.code().pickField);
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = QStringLiteral("999999999");
        filter.wholeNumbers = report_form::WholeNumbers::Always;
        filters.push_back(filter);
    }
    return filters;
}

void appendAccountRanges(QString& sql, QVariantList& params, const report_form::FilterValues& filters,
                         const QString& prefix) {
    // Conditions and their values are appended in table order, so params must already match the
    // placeholders in sql. The prefix becomes part of the SQL text itself: "F." gives F.FIRKOD for
    // the account.
    for (const shell::CodeRange& range : accountRangeColumns()) {
        const report_form::Range bounds = filters.range(QString::fromLatin1(range.key));
        if (bounds.applies())
            report_form::appendOpenLowerRange(sql, params, prefix + QLatin1String(range.column), bounds,
                                              true);
    }
}

void nameSingleAccountRanges(db::Database& db, const QString& company,
                             const report_form::FilterValues& filters, QVariantMap& summary,
                             const QString& unknown) {
    shell::NameRule rule{.cutToHeading = false};
    // An empty text leaves the rule's own default for unknown codes in place.
    if (!unknown.isEmpty())
        rule.unknown = unknown;
    shell::nameChosenCodes(summary, db, company, accountRangeColumns(), filters, rule);
}

}  // namespace zitra::stock
