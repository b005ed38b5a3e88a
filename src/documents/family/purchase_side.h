#pragma once

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::documents {

// The words and the label source that tell the purchase-side members apart inside the preset's commands.
struct PurchaseSideTexts {
    QString numberLabel;     // the printed number's field ("Fatura No")
    QString deleteButton;    // "Faturayı Sil F3"
    QString cancelButton;    // "Fatura İptali"
    QString templateDesign;  // the popup entry of F12 ("Fatura Dizaynı")
    // The label screen's source flag the member raises as it hands its lines over.
    double session::TSirketBilgileri::*labelSource = nullptr;
};

// What every document bought from a supplier shares: the entry side and the credit row, purchase prices set
// by the first save, dispatch notes (220) and purchase orders (231) as sources, the payment-side slips,
// the purchase line arithmetic and VAT switch, the refused empty warehouse, the deleted-lines texts, the
// header, the line grid, the commands and their hand-offs. A member adds its type, names and texts.
DocumentProfile purchaseSideProfile(const PurchaseSideTexts& texts);

// Every entry of the command leaves the window: no button, no popup entry, no key.
void hideCommand(DocumentProfile& profile, EditorCommand command);

// A purchase-side editor: a goods line's card by its code, else by BARKODU, BARKODU1 or BARKODU2 (a
// supplier's goods carry no more); a scale label (13 characters beginning "27" or "29") names its item by
// characters 3 to 7. "Belgen No" is the supplier's document number the user typed: only an empty one takes
// the time.
class PurchaseSideEditor : public DocumentEditor {
  public:
    PurchaseSideEditor(db::Database& db, DocumentProfile profile, EditorLogin login);

    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;

  protected:
    std::optional<Card> findCard(const DocRow& line) const override;
};

}  // namespace zitra::documents
