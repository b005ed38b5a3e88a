#pragma once

#include <optional>

#include "documents/family/document_editor_form.h"
#include "documents/sales-return/price_panel.h"

class QTableWidget;

namespace zitra::documents {

// The sales return's window: the family's, with the price panel of the current line's stock card under the
// footer. Enter in the panel keeps the sale prices the typed VAT-included prices give; "Fiyat Sakla" keeps
// the margin of the first one over the purchase price.
class SalesReturnForm : public DocumentEditorForm {
  public:
    SalesReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                    const session::UGFatura_& request);

  private:
    void showCard();
    void keepSalePrices();
    void keepMargin();
    // The card with the prices as they stand typed in the panel.
    std::optional<PanelCard> typedCard() const;

    QTableWidget* panel_ = nullptr;
    std::optional<PanelCard> card_;
};

}  // namespace zitra::documents
