#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

// The price and bulk-change windows of the stock cards: group assignment, bulk price change, price documents
// and lists, price list, quick definition, as far as they exist.
void registerStockPriceForms(session::FormRegistry& registry);

}  // namespace zitra::stock
