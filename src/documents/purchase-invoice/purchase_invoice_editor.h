#pragma once

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The purchase invoice's own steps on the family's editor.
class PurchaseInvoiceEditor : public DocumentEditor {
  public:
    PurchaseInvoiceEditor(db::Database& db, EditorLogin login);

    // "Belgen No" is the supplier's document number the user typed: only an empty one takes the time.
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;

  protected:
    // A goods line's card by its code, else by BARKODU, BARKODU1 or BARKODU2 (a supplier's goods carry no
    // more); a scale label (13 characters beginning "27" or "29") names its item by characters 3 to 7.
    std::optional<Card> findCard(const DocRow& line) const override;
};

}  // namespace zitra::documents
