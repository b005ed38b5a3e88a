#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orders {

inline constexpr const char* kSalesOrderListClass = "Talinansiparisislemlistesi";
inline constexpr const char* kPurchaseOrderListClass = "Tsiparisislemlistesi";
inline constexpr const char* kOfferListClass = "Tverilenteklifler";

// "Satış Siparişleri", "Satınalma Siparişleri" and "Satış Teklifleri": every document of the list's type,
// narrowed to the open or the invoiced ones, found by its number.
browse::BrowseListDeclaration salesOrderList();
browse::BrowseListDeclaration purchaseOrderList();
browse::BrowseListDeclaration offerList();

void registerOrderLists(session::FormRegistry& registry);

}  // namespace zitra::orders
