/*
 * Passes one form registry to both registrations of this folder, so that a caller needs a single
 * call.
 */
#include "documents/sales-slip/sales_slip_forms.h"

#include "documents/sales-slip/sales_document_list.h"
#include "documents/sales-slip/sales_slip.h"

namespace zitra::documents {

void registerSalesSlipForms(session::FormRegistry& registry) {
    registerSalesSlip(registry);
    registerSalesDocumentList(registry);
}

}  // namespace zitra::documents
