#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "shell/code_ranges.h"

namespace zitra::account_reports {

// The account reports range over the account's codes (shell::CodeKind, AccountType to TradeGroup), each
// under a key of its own.

// The range's boxes ("<key>From", "<key>To") under `caption`; an empty box takes `emptyFrom` / `emptyTo`
// when the listing starts. Every bound must read as a whole number.
report_form::CodeRangeFilter accountRangeFilter(shell::CodeKind range, const QString& caption,
                                                const QString& emptyFrom, const QString& emptyTo);
QString rangeKey(shell::CodeKind range);

inline const QString kHighestCode = QStringLiteral("999999999");

// The header row `raporozeti`: SIRKET and, for each range that names one code, that code's name in its
// field; a range over several codes writes `severalCodes` there ("Tümü" or nothing).
QVariantMap rangeSummary(db::Database& db, const QString& company, const QString& companyName,
                         const report_form::FilterValues& values, const std::vector<shell::CodeKind>& ranges,
                         const QString& severalCodes);
QStringList summaryFieldsOf(const std::vector<shell::CodeKind>& ranges);

// " AND COALESCE(column, 0) BETWEEN ..." for the range's typed or defaulted bounds: a code column without
// value counts as 0, so an account missing one code is not lost to every listing.
void appendAccountRange(QString& sql, QVariantList& params, const QString& column,
                        const report_form::Range& range);

// One range of a report's panel and the column it narrows in the report's table.
struct CodeColumn {
    shell::CodeKind range;
    const char* caption;
    const char* column;
};
std::vector<shell::CodeKind> rangesOf(const std::vector<CodeColumn>& columns);
// The ranges of the account card's own codes (`firma`) under their panel captions, the region last.
std::vector<CodeColumn> accountCardColumns(bool withRegion);
// The columns' filters, in order, each defaulting its empty boxes as given.
void addRangeFilters(report_form::ReportDeclaration& declaration, const std::vector<CodeColumn>& columns,
                     const QString& emptyFrom, const QString& emptyTo);
// Every column's range, the column written behind `prefix` ("f." for a joined card, say).
void appendRanges(QString& sql, QVariantList& params, const std::vector<CodeColumn>& columns,
                  const report_form::FilterValues& values, const QString& prefix = {});

}  // namespace zitra::account_reports
