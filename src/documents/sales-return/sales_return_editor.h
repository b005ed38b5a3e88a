#pragma once

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The sales return's own steps on the family's editor.
class SalesReturnEditor : public DocumentEditor {
  public:
    SalesReturnEditor(db::Database& db, EditorLogin login);

    // The customer is looked for among the active cards only.
    AccountEntry accountEnter(double code) override;
    // Only a reservation of this window that was never saved is written before the save: a stored return
    // changes with its save, so a window closed unsaved (or one left open while another saved) never
    // rewrites the stored header.

    // A negative quantity or price would take goods out of stock through a return.
    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    // The card that receives a goods line takes the line's prices per unit as its purchase prices.
    std::optional<PurchasePrices> cardPrices(const std::vector<DocRow>& lines,
                                             const std::vector<bool>& newToCard,
                                             const DocRow& header) const override;
    // A return credits the customer: the balance after it is the one before less its total, the one before
    // leaves out the return's own row; both are kept once the return was printed.
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    // A scale label (13 characters beginning "27" or "29") names its item by characters 3 to 7, ahead of the
    // code and the barcodes.
    std::optional<Card> findCard(const DocRow& line) const override;

  private:
    void creditBalances(DocRow& header, double grandTotal) const;
};

}  // namespace zitra::documents
