#pragma once

#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::invoicing {

// The line grid of the invoicing editor (the purchase-order invoicing's when `purchaseOrders`): no line
// kind, no weighing columns, the discounts from the first, the profit columns hidden.
std::vector<documents::GridColumn> invoicingColumns(bool purchaseOrders);

}  // namespace zitra::invoicing
