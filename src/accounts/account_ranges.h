#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

#include "report_form/report_declaration.h"
#include "shell/code_ranges.h"

// The code ranges the line reports of the cash, bank and cheque work filter on (account types and groups,
// accounts, representatives, cash boxes, bank accounts), on the columns a line carries.
namespace zitra::accounts {

const shell::CodeRange& accountTypeRange();
// Levels 0 to 3: FIRMAGRUPKODU, FIRMAALTGRUPKODU, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2.
const shell::CodeRange& groupRange(int level);
const shell::CodeRange& accountRange();
const shell::CodeRange& representativeRange();
const shell::CodeRange& cashBoxRange();
const shell::CodeRange& bankRange();         // a line's BANKAKODU
const shell::CodeRange& bankAccountRange();  // a bank slip's FIRKOD

// A range bound as the reports read it: a whole number (32-bit, as typed digits); anything else nothing.
std::optional<int> rangeBound(const QString& text);

// The filter box pair of a range: digits only, empty bounds read 0 and 999999999.
report_form::CodeRangeFilter rangeFilter(const shell::CodeRange& range);

// Every range's bounds as typed, read before anything is listed: a bound that is no whole number refuses
// the listing (report_form::ListRefused), leaving the last one as it was.
std::vector<std::pair<int, int>> rangeBounds(const std::vector<shell::CodeRange>& ranges,
                                             const report_form::ListRequest& request);

// The summary fields of the ranges: "Tümü" for a range of several codes, the name of a single one cut to
// its heading ("" for a code on no card).
void nameRanges(QVariantMap& summary, const std::vector<shell::CodeRange>& ranges,
                const report_form::ListRequest& request);

// The totals per currency of listed lines: the local currency first with every line's local amount, then
// each currency text as stored (case and all, an empty one too) in order of first appearance.
std::vector<QVariantMap> localFirstTotals(const std::vector<QVariantMap>& lines,
                                          const QString& localCurrency);

}  // namespace zitra::accounts
