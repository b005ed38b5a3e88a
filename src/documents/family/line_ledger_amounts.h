#pragma once

#include <vector>

#include "documents/family/doc_row.h"
#include "documents/family/document_profile.h"

namespace zitra::documents {

// What each line of a document posted line by line (LedgerPolicy::OneRowPerLine) puts on its own account, in
// line order: the profile's amount column as the line holds it, or, for a member whose rows carry what each
// account is owed (LineLedger::footerTotal), the line's total as the footer adds it up (its amount less its
// discounts, with its VAT and, where the footer adds it, its special tax), to the kuruş. Those figures then
// add up to the stored grand total `grandTotal`: a rounding difference between their sum and it is placed a
// kuruş a line on the lines whose figures rounding moved furthest the other way (the first of equals first),
// so the rows a document posts add up to the total it shows and prints.
std::vector<double> lineLedgerAmounts(const DocumentProfile& profile, const std::vector<DocRow>& lines,
                                      double grandTotal);

}  // namespace zitra::documents
