#pragma once

#include "browse/browse_declaration.h"
#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kBulkPriceClass = "Ttoplufiyatdegistirme";

// The stock cards as the bulk price change lists and filters them.
browse::BrowseDeclaration bulkPriceListDeclaration();

void registerBulkPriceForm(session::FormRegistry& registry);

}  // namespace zitra::stock
