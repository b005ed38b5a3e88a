#pragma once

#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::invoicing {

// The header of the invoicing editor in its order, with its walk by Enter and the arrows: the number,
// series, dates, account, warehouse, representative, description, special code and the account's currency
// and rate (both set by the account). The invoicing editor's special code is POSZISYON and takes digits
// only, as its number and account do; the purchase-order invoicing's is OZELKOD and takes any text.
std::vector<documents::HeaderField> invoicingHeaderFields(const std::vector<documents::HeaderField>& side,
                                                          bool purchaseOrders);

}  // namespace zitra::invoicing
