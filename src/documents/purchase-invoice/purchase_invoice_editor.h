#pragma once

#include "documents/family/purchase_side.h"

namespace zitra::documents {

// The purchase invoice on the purchase side's editor.
class PurchaseInvoiceEditor : public PurchaseSideEditor {
  public:
    PurchaseInvoiceEditor(db::Database& db, EditorLogin login);
};

}  // namespace zitra::documents
