#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kPurchaseDocumentListClass = "Tfaturalar";

// "Alım  Faturaları": the purchase-side documents of a date range on the dated list.
browse::BrowseListDeclaration purchaseDocumentList();

void registerPurchaseDocumentList(session::FormRegistry& registry);

}  // namespace zitra::documents
