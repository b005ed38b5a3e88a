#pragma once

#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::documents {

// The line grid's third to fifth discounts and the line's totals, as every invoice shows them after its
// price columns. The sales return shows the line's share of the invoice discount among them.
std::vector<GridColumn> discountAndTotalColumns(bool invoiceDiscountShare = false);

// The footer boxes a document without discounts, expenses or special tax does not show: only its totals
// stay, and, with `accountBoxes`, the account's risk and balance boxes.
QStringList footerWithTotalsOnly(bool accountBoxes);

// `columns` followed by `more`.
std::vector<GridColumn> followedBy(std::vector<GridColumn> columns, const std::vector<GridColumn>& more);

}  // namespace zitra::documents
