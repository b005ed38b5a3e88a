#pragma once

#include "documents/family/document_editor_form.h"

class QLineEdit;

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orchard {

class OrchardIntakeEditor;

// The window of "Bahçeden Giriş": the family's window with the producer's contracts in "Bahçe Sözleşme" and
// the printed number checked against earlier intakes.
class OrchardIntakeForm : public documents::DocumentEditorForm {
  public:
    OrchardIntakeForm(session::FormContext& ctx, std::unique_ptr<OrchardIntakeEditor> editor,
                      const session::UGFatura_& request, QWidget* parent = nullptr);

  protected:
    std::vector<std::pair<QVariant, QString>> lookupItems(const documents::HeaderField& field) override;
    void showDocument() override;
    void accountEnterStep() override;
    // Leaving "Belge No": an empty one takes the proposed number; one an earlier intake used is refused.
    void headerUpsertStep() override;
    void slipDeleteStep() override;
    // A saved line stays as saved for a user who may not change saved lines.
    bool lineEntryGuard() override;
    // F11 in "Amb.Kodu" picks the packaging from the stock list.
    bool gridKey(const QKeyEvent& event) override;
    // The stock list fills the product without a price: the contract or the card prices the line.
    void codePickStep(int row, bool withPrice) override;

  private:
    OrchardIntakeEditor& intake();
    // The grid's line changed: "Stok Mevcudu" shows its product's quantity on hand, and the grid takes typing
    // only where the user may change the line.
    void lineChanged(int row);
    bool lineLocked(int row) const;
    void packagingPickStep(int row);

    QLineEdit* onHand_ = nullptr;
};

// Registers the intake slip window: a new slip for a fresh request, a stored one for OpenExisting.
void registerOrchardIntake(session::FormRegistry& registry);

}  // namespace zitra::orchard
