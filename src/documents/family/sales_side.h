#pragma once

#include "documents/family/document_profile.h"
#include "documents/family/purchase_side.h"

namespace zitra::documents {

// The words and the label source of a sales-side member: the same kinds of texts as the purchase side's.
using SalesSideTexts = PurchaseSideTexts;

// What every document sold to a customer shares: the exit side and the debit row with the risk question,
// dispatch notes (222) and orders (230) as sources, the collection slips, the header, the line grid, the
// commands and their hand-offs. A member adds its type, names and texts.
DocumentProfile salesSideProfile(const SalesSideTexts& texts);

}  // namespace zitra::documents
