#pragma once

#include <memory>

#include "documents/family/document_editor_form.h"

namespace zitra::invoicing {

// The family's window as both invoicing editors show it: their grids open no stock, price or unit list
// (F11 and F5 do nothing there, nor does the code column's button).
class InvoicingForm : public documents::DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    // The grid's stock, price and unit lists, whatever opens them (F11, F5, a cell's button), open nothing.
    void codePickStep(int, bool) override {}
    void pricePickStep(int, const QString&) override {}
    void unitPickStep(int) override {}
};

// The window of an invoicing editor (openMemberWindow's form).
QWidget* invoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request);

}  // namespace zitra::invoicing
