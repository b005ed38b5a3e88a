#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "shell/code_ranges.h"

namespace zitra::stock {

// The account's ranges of the document reports: type, the four groups, the account and the representative,
// each on the copy of the account's attribute that a document carries.
const std::vector<shell::CodeRange>& accountRangeColumns();

// Their filters: whole numbers, an empty lower bound "0" and an empty upper one "999999999" as the listing
// starts.
std::vector<report_form::CodeRangeFilter> accountRangeFilters();

// Each range as a condition on `prefix` + its column, a column without value counting as 0.
void appendAccountRanges(QString& sql, QVariantList& params, const report_form::FilterValues& filters,
                         const QString& prefix);

// The name of each range holding one code into its summary field; a code not on file names `unknown`
// (nothing when empty), a range of several codes nothing.
void nameSingleAccountRanges(db::Database& db, const QString& company,
                             const report_form::FilterValues& filters, QVariantMap& summary,
                             const QString& unknown);

}  // namespace zitra::stock
