#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock_slips {

inline constexpr const char* kStockSlipListClass = "Tstokislemlistesi";

// "Stok Hareket Fişleri": every stock document of the company without an account (type above 101), by date
// and number, opening the stock slip editor of its kind or the warehouse transfer.
browse::BrowseListDeclaration stockSlipList();

void registerStockSlipList(session::FormRegistry& registry);

}  // namespace zitra::stock_slips
