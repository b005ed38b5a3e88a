/*
 * Passes the one registry to the registration function of each window in this folder, so a new
 * window needs its call added here to be registered.
 */
#include "documents/purchase-slip/purchase_slip_forms.h"

#include "documents/purchase-slip/invoice_cost_form.h"
#include "documents/purchase-slip/log_viewer.h"
#include "documents/purchase-slip/purchase_document_list.h"
#include "documents/purchase-slip/purchase_slip.h"

namespace zitra::documents {

void registerPurchaseSlipForms(session::FormRegistry& registry) {
    registerPurchaseSlip(registry);
    registerPurchaseDocumentList(registry);
    registerInvoiceCostForm(registry);
    registerLogViewer(registry);
}

}  // namespace zitra::documents
