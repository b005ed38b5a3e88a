#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kSalesDispatchListClass = "Tirsaliyeislemlistesi";
inline constexpr const char* kPurchaseDispatchListClass = "Talimirsaliyeislemlistesi";

// "Satış İrsaliyeleri": every sales and sales-return note of the company, narrowed to the open or the
// invoiced ones, found by the note number.
browse::BrowseListDeclaration salesDispatchList();
// "Alım İrsaliyeleri": the purchase and purchase-return notes of a date range of the note date, with the
// clicked note's lines below.
browse::BrowseListDeclaration purchaseDispatchList();

void registerDispatchNoteLists(session::FormRegistry& registry);

}  // namespace zitra::dispatch
