#pragma once

#include <optional>

#include "documents/family/document_editor_form.h"
#include "documents/sales-return/price_panel.h"

class QLineEdit;
class QTableWidget;

namespace zitra::documents {

// The unit costs of a returned line, with and without VAT: the line's net total (VAT included) over its
// quantity, when it bears VAT, and its net amount before VAT over the quantity. A figure that cannot be
// taken is left out, so the display keeps what it showed.
struct LineUnitCosts {
    std::optional<double> withVat;
    std::optional<double> withoutVat;
};
LineUnitCosts lineUnitCosts(const DocRow& line);

// The sales return's window: the family's, with the price panel of the current line's stock card and the
// current line's unit costs under the footer. Enter in the panel keeps the sale prices the typed VAT-included
// prices give; "Fiyat Sakla" keeps the margin of the first one over the purchase price.
class SalesReturnForm : public DocumentEditorForm {
  public:
    SalesReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                    const session::UGFatura_& request);

  private:
    void showCard();
    void showUnitCosts();
    void keepSalePrices();
    void keepMargin();
    // The card with the prices as they stand typed in the panel.
    std::optional<PanelCard> typedCard() const;

    QTableWidget* panel_ = nullptr;
    QLineEdit* costWithVat_ = nullptr;
    QLineEdit* costWithoutVat_ = nullptr;
    std::optional<PanelCard> card_;
};

}  // namespace zitra::documents
