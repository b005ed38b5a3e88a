#pragma once

#include "browse/browse_declaration.h"
#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kPriceDocumentListClass = "Tfiyatana";
inline constexpr const char* kPriceDocumentEditorClass = "Tfiyatdetaygiris";

// Every line of the company's price-change documents: searched by name, code or barcode, filtered by the
// card's groups and supplier as the lines recorded them.
browse::BrowseDeclaration priceDocumentListDeclaration();

// Lists the lines of the latest open list again (the editor calls it when it closes).
void refreshPriceDocumentList(session::FormContext& ctx);

void registerPriceDocumentList(session::FormRegistry& registry);

}  // namespace zitra::stock
