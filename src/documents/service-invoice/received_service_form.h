#pragma once

#include "documents/family/document_editor_form.h"

class QLabel;

namespace zitra::documents {

// The supplier's service invoice: the family's window with the orchard contract's producer and item shown
// under "Bah.Söz.No"; F11 there picks the contract from the contract list.
class ReceivedServiceForm : public DocumentEditorForm {
  public:
    ReceivedServiceForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                        const session::UGFatura_& request);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showDocument() override;

  private:
    void contractPickStep();
    void showContract();

    QLabel* producer_ = nullptr;
    QLabel* item_ = nullptr;
};

}  // namespace zitra::documents
