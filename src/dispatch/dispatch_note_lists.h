#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kSalesDispatchListClass = "Tirsaliyeislemlistesi";
inline constexpr const char* kPurchaseDispatchListClass = "Talimirsaliyeislemlistesi";
inline constexpr const char* kTransportNoteListClass = "Ttasimairsaliyeliste";

// "Satış İrsaliyeleri": every sales and sales-return note of the company, narrowed to the open or the
// invoiced ones, found by the note number.
browse::BrowseListDeclaration salesDispatchList();
// "Alım İrsaliyeleri": the purchase and purchase-return notes of a date range of the note date, with the
// clicked note's lines below.
browse::BrowseListDeclaration purchaseDispatchList();

// "Taşıma İrsaliyesi ": every transport note of the company, found by its number.
browse::BrowseListDeclaration transportNoteList();

void registerDispatchNoteLists(session::FormRegistry& registry);

}  // namespace zitra::dispatch
