#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

// "Fiyat Değiştirme Belgesi": opened by the price-document list with a std::pair of the `UGTahsilat_` request
// and the mode ("new", "change" or "view").
void registerPriceDocumentEditor(session::FormRegistry& registry);

}  // namespace zitra::stock
