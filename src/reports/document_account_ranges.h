#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "accounts/account_ranges.h"
#include "report_form/report_declaration.h"
#include "shell/code_ranges.h"

// The account ranges of the panels over documents (type, groups, account, representative), on the columns a
// document carries, and the whole-number bounds they are read by.
namespace zitra::reports {

// A bound as a whole number of the 32-bit range; anything else refuses the listing, keeping the last one.
int wholeBound(const QString& text);

// The bounds of one account range, each a whole number.
struct AccountBounds {
    int from = 0;
    int to = 0;
};

// The bounds of documentAccountRanges() as typed, read before anything is listed (accounts::rangeBounds).
std::vector<AccountBounds> documentAccountBounds(const report_form::ListRequest& list);
// " AND `column` BETWEEN ? AND ?" for each of them, on the columns of the listed table.
void appendAccountBounds(QString& sql, QVariantList& params, const std::vector<AccountBounds>& bounds);

// The account ranges of the panels over documents, in panel order: type, group, group (1) to (3), account,
// representative.
std::vector<shell::CodeRange> documentAccountRanges();
// Their pairs of boxes as the document reports caption them, empty boxes taking "0" and "999999999".
std::vector<report_form::CodeRangeFilter> documentAccountFilters();
// The summary fields that name them, after the company's `SIRKET`.
QStringList accountSummaryFields();

}  // namespace zitra::reports
