#pragma once

#include <memory>

#include <QVariant>

#include "documents/family/document_editor_form.h"

namespace zitra::invoicing {

// The family's window as both invoicing editors show it: their grids open no stock, price or unit list
// (F11 and F5 do nothing there, nor does the code column's button). The purchase-order invoicing also puts
// the proposed invoice number back into "Fatura No" whatever was typed and locks the box when it is left, and
// on leaving "Döviz Kuru" checks the currency, fills the header's account columns again while "İşlem No" is
// empty (and at every later leave of the window once it was), and moves the lines to the header's rate.
class InvoicingForm : public documents::DocumentEditorForm {
  public:
    InvoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                  const session::UGFatura_& request);

  protected:
    // The grid's stock, price and unit lists, whatever opens them (F11, F5, a cell's button), open nothing.
    void codePickStep(int, bool) override {}
    void pricePickStep(int, const QString&) override {}
    void unitPickStep(int) override {}
    void showDocument() override;
    void headerUpsertStep() override;

  private:
    bool purchaseOrders() const;
    // A new invoice's number back to the one proposed, the box locked.
    void lockPrintedNumber();
    void rateLeft();

    QVariant proposedNumber_;
    // "İşlem No" was empty at a leave of the rate: every later leave fills the header again.
    bool refillsOnRateExit_ = false;
};

// The window of an invoicing editor (openMemberWindow's form).
QWidget* invoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request);

}  // namespace zitra::invoicing
