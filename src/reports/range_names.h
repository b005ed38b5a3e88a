#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "accounts/account_ranges.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

// How a report names the code of an account range in its summary row.
struct NameRule {
    // The name is that of the from code alone, whenever the from box holds one; otherwise only equal
    // bounds are named.
    bool fromCodeAlone = false;
    QString unknown = QStringLiteral("Tümü");  // a code on no card
    QString severalCodes = QString();          // a range of several codes (no name for a from code alone)
};

// Writes each range's summary field (accounts::RangeSpec::summaryField) by the rule; a range the rule
// leaves unnamed gets `severalCodes`, or no field at all when that is empty. Bounds to look up must be
// whole numbers (checked before).
void nameCodes(QVariantMap& summary, const std::vector<accounts::RangeSpec>& ranges,
               const report_form::ListRequest& list, const NameRule& rule);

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
std::vector<accounts::RangeSpec> documentAccountRanges();
// Their pairs of boxes as the document reports caption them, empty boxes taking "0" and "999999999".
std::vector<report_form::CodeRangeFilter> documentAccountFilters();
// The summary fields that name them, after the company's `SIRKET`.
QStringList accountSummaryFields();

}  // namespace zitra::reports
