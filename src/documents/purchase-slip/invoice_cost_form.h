#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kInvoiceCostFormClass = "Tfaturamaliyet";

// Registers the invoice cost form: opened with an InvoiceCostRequest (caption and rows) by the purchase
// editors' "Ürün Maliyet".
void registerInvoiceCostForm(session::FormRegistry& registry);

}  // namespace zitra::documents
