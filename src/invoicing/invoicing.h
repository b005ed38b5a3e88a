#pragma once

#include <memory>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::invoicing {

inline constexpr const char* kInvoicingClass = "TIrsaliyeFaturalastir";
inline constexpr const char* kPurchaseOrderInvoicingClass = "Tsatinalmasiparislerifaturalastir";

// The invoice of dispatch notes, orders or offers: invoice type 10, 11, 20 or 21, and the type of the
// documents it is opened for (the request's; 0 when none was given).
struct InvoicingMode {
    double type = 20;
    double sourceType = 222;
};

// The mode the window works in: the source type follows the invoice type, except for a sales invoice opened
// for sales orders (230) or given offers (232).
InvoicingMode invoicingMode(double type, double requestSourceType);

// The declaration of the invoicing editor in a mode.
documents::DocumentProfile invoicingProfile(const InvoicingMode& mode);

// The purchase invoice of purchase orders (231) or received offers (233); any other source type counts as
// orders.
documents::DocumentProfile purchaseOrderInvoicingProfile(double sourceType);

// The editors without a window: the invoicing editor of the mode, the purchase-order invoicing editor of the
// source type.
std::unique_ptr<documents::DocumentEditor> makeInvoicingEditor(db::Database& db, const InvoicingMode& mode,
                                                               documents::EditorLogin who);
std::unique_ptr<documents::DocumentEditor> makePurchaseOrderInvoicingEditor(db::Database& db,
                                                                            double sourceType,
                                                                            documents::EditorLogin who);

// Registers both editors and their pickers: the request's FISTUR and SourceFISTUR choose the mode.
void registerInvoicing(session::FormRegistry& registry);

}  // namespace zitra::invoicing
