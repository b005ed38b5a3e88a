#pragma once

#include "documents/family/document_editor_form.h"

class QLineEdit;

namespace zitra::documents {

class PurchaseReturnEditor;

// The purchase return's window: the family's, with the account's contact ("Yetk.Tel.") under the header.
// Its header is written when the account code is left, not when the printed number is; a changed document
// rate goes into the lines before they are entered or saved.
class PurchaseReturnForm : public DocumentEditorForm {
  public:
    PurchaseReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                       const session::UGFatura_& request);

  protected:
    void headerUpsertStep() override {}
    void accountEnterStep() override;
    bool lineEntryGuard() override;
    bool slipSave() override;
    void memberCommandStep(EditorCommand command) override;

  private:
    PurchaseReturnEditor& returnEditor();
    void writeHeader();
    void takeRate();

    QLineEdit* contact_ = nullptr;
};

}  // namespace zitra::documents
