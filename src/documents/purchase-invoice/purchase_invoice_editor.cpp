/*
 * Binds the purchase side's editor to the purchase invoice's profile; the class adds no behaviour
 * of its own.
 */
#include "documents/purchase-invoice/purchase_invoice_editor.h"

#include "documents/purchase-invoice/purchase_invoice.h"

namespace zitra::documents {

PurchaseInvoiceEditor::PurchaseInvoiceEditor(db::Database& db, EditorLogin login)
    : PurchaseSideEditor(db, purchaseInvoiceProfile(), std::move(login)) {}

}  // namespace zitra::documents
