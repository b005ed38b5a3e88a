#pragma once

#include "documents/family/document_editor_form.h"

class QLineEdit;
class QRadioButton;

namespace zitra::documents {

class RetailSlipEditor;

// The till's window: the family's, with the payment in the footer (ALINAN typed, P.ÜSTÜ the change), the
// piece and line counters, the walk-in customer on every new slip after a save or a delete (not after a
// cancel), the sales list (F9) to reopen a slip and the warning box for a code on no card.
// Object names besides the family's: "Alinan", "Kalan", "TIP", "Bankakodu", "miktartoplami",
// "satirsayisi", "salesList", "slipNew", "sc" with "scFis" and "scFatura". "Belge No" takes a number to
// reopen only: it is never stored.
class RetailSlipForm : public DocumentEditorForm {
  public:
    RetailSlipForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                   const session::UGFatura_& request);

    // Opens the stored slip of the printed number in this window; false when there is none.
    bool openPrinted(double printedNumber);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showFooter() override;
    bool slipSave() override;
    void slipDeleteStep() override;
    void slipCancelStep() override;
    void noCardStep(int row) override;
    void memberCommandStep(EditorCommand command) override;
    std::vector<std::pair<QVariant, QString>> lookupItems(const HeaderField& field) override;
    // The printed number of the slip picked from the member's list (F9); none when nothing was picked.
    virtual std::optional<double> pickListedSlip();

  private:
    RetailSlipEditor& retail();
    // A new slip on screen: the walk-in customer goes on it when `withCustomer`.
    void newSlip(bool withCustomer);
    void showHeader();
    // Enter in "Belge No": the slip of the number typed there comes on screen. A saved slip changed on screen
    // is offered for saving first; No drops the changes and keeps the stored slip as it is.
    void headerReload();
    // What becomes of the saved slip changed on screen before another comes: false keeps it on screen.
    bool settleSavedSlip();
    QString printedText() const;

    // "işlem Tipi" ("sc": "scFis", "scFatura"): the slip printed as a receipt or as an invoice.
    void buildModeSwitch();

    QLineEdit* pieces_ = nullptr;
    QRadioButton* receiptMode_ = nullptr;
    QRadioButton* invoiceMode_ = nullptr;
    QLineEdit* lineCount_ = nullptr;
};

}  // namespace zitra::documents
