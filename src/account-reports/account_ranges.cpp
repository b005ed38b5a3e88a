/*
 * Turns kinds of account codes into what a report needs of them: filter boxes, header fields and
 * SQL conditions. One key per kind ties these together: the filter is declared under it, and the
 * typed values are later looked up by it. A report passes the same list of columns to
 * addRangeFilters for its panel and to appendRanges for its query, so both follow one order. The
 * summary methods go through codeRangesOf to the shell's own helpers.
 */
#include "account-reports/account_ranges.h"

#include "report_form/range_condition.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using shell::CodeKind;
using text::s;

// Cash boxes and banks are no account codes and get the empty key. The switch has no default
// label, so a compiler can warn when a new kind is added without a key.
const char* keyOf(CodeKind range) {
    switch (range) {
        case CodeKind::AccountType:
            return "type";
        case CodeKind::AccountGroup:
            return "group";
        case CodeKind::AccountGroup1:
            return "group1";
        case CodeKind::AccountGroup2:
            return "group2";
        case CodeKind::AccountGroup3:
            return "group3";
        case CodeKind::Account:
            return "account";
        case CodeKind::Representative:
            return "representative";
        case CodeKind::Region:
            return "region";
        case CodeKind::TradeGroup:
            return "tradeGroup";
        case CodeKind::CashBox:
        case CodeKind::Bank:
            break;
    }
    return "";
}

// The keys point at string literals, which live as long as the program, so the ranges can be
// copied freely.
std::vector<shell::CodeRange> codeRangesOf(const std::vector<CodeKind>& ranges) {
    std::vector<shell::CodeRange> codes;
    for (const CodeKind range : ranges) codes.push_back({range, keyOf(range), "", ""});
    return codes;
}

}  // namespace

QString rangeKey(CodeKind range) {
    return QString::fromLatin1(keyOf(range));
}

// Whole numbers are demanded by default; a caller with looser codes changes `wholeNumbers` on the
// returned filter, as the ageing lists do.
report_form::CodeRangeFilter accountRangeFilter(CodeKind range, const QString& caption,
                                                const QString& emptyFrom, const QString& emptyTo) {
    report_form::CodeRangeFilter filter = shell::codeRangeFilter({range, keyOf(range), "", ""});
    filter.caption = caption;
    filter.emptyFrom = emptyFrom;
    filter.emptyTo = emptyTo;
    filter.wholeNumbers = report_form::WholeNumbers::Always;
    return filter;
}

// SIRKET comes first, ahead of the ranges' fields. A caller joining two such lists has to drop it
// from the second.
QStringList summaryFieldsOf(const std::vector<CodeKind>& ranges) {
    return QStringList{s("SIRKET")} << shell::summaryFieldsOf(codeRangesOf(ranges));
}

// Goes through the same code ranges as summaryFieldsOf, so a report should pass both the same
// kinds. A code without a name is given an empty text.
QVariantMap rangeSummary(db::Database& db, const QString& company, const QString& companyName,
                         const report_form::FilterValues& values, const std::vector<CodeKind>& ranges,
                         const QString& severalCodes) {
    QVariantMap summary{{s("SIRKET"), companyName}};
    shell::nameChosenCodes(summary, db, company, codeRangesOf(ranges), values,
                           {.severalCodes = severalCodes, .unknown = QString(), .cutToHeading = false});
    return summary;
}

void appendAccountRange(QString& sql, QVariantList& params, const QString& column,
                        const report_form::Range& range) {
    report_form::appendOpenLowerRange(sql, params, column, range, true);
}

// The order is that of the boxes on the panel and of the conditions in the query. The column names
// are those of `firma`; a table naming them otherwise needs a list of its own.
std::vector<CodeColumn> accountCardColumns(bool withRegion) {
    std::vector<CodeColumn> columns{
        {CodeKind::AccountType, "Cari Hesap Türü Aralığı", "HESAPTURU"},
        {CodeKind::AccountGroup, "Cari Hesap Grup Aralığı", "FGRUP"},
        {CodeKind::AccountGroup1, "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUP"},
        {CodeKind::AccountGroup2, "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUP1"},
        {CodeKind::AccountGroup3, "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUP2"},
        {CodeKind::Account, "Cari Hesap Kod Aralığı", "FIRKOD"},
        {CodeKind::Representative, "Müşteri Temsilcisi", "SATICIKODU"},
    };
    if (withRegion)
        columns.push_back({CodeKind::Region, "Rout/ Bölge", "YERLESIM"});
    return columns;
}

std::vector<CodeKind> rangesOf(const std::vector<CodeColumn>& columns) {
    std::vector<CodeKind> ranges;
    for (const CodeColumn& column : columns) ranges.push_back(column.range);
    return ranges;
}

// Captions hold Turkish letters and are read as UTF-8; the column names are plain ASCII, for which
// Latin-1 is enough.
void addRangeFilters(report_form::ReportDeclaration& declaration, const std::vector<CodeColumn>& columns,
                     const QString& emptyFrom, const QString& emptyTo) {
    for (const CodeColumn& column : columns)
        declaration.filters.push_back(
            accountRangeFilter(column.range, QString::fromUtf8(column.caption), emptyFrom, emptyTo));
}

// Text and parameters grow together, since placeholders are matched by position. Prefix and column
// go into the SQL as they are, so they must come from the program and never from typed input; with
// "f." the column FGRUP becomes "f.FGRUP". Each condition begins with AND, so `sql` needs its
// WHERE already.
void appendRanges(QString& sql, QVariantList& params, const std::vector<CodeColumn>& columns,
                  const report_form::FilterValues& values, const QString& prefix) {
    for (const CodeColumn& column : columns)
        appendAccountRange(sql, params, prefix + QString::fromLatin1(column.column),
                           values.range(rangeKey(column.range)));
}

}  // namespace zitra::account_reports
