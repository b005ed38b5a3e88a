#pragma once

#include "documents/family/document_editor_form.h"

namespace zitra::documents {

// Whether a movement of the type with a positive amount already carries the document number: a slip
// without a total is warned before it takes a number another slip was posted with.
bool bulkNumberUsed(db::Database& db, const DocumentProfile& profile, const QString& company, double number);

// The bulk slip's window: the family's, with the warning on leaving "Bordro No" with a number in use.
class BulkEntryForm : public DocumentEditorForm {
  public:
    BulkEntryForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                  const session::UGFatura_& request);

  protected:
    void headerUpsertStep() override;
    // A requested slip that is no bulk slip (gone, or moved away from the marker) leaves a new slip with
    // fresh numbers on screen.
    void showDocument() override;
    // F11 in "Cari Kodu" opens the account list; the account chosen becomes the line's, with its name.
    bool gridKey(const QKeyEvent& event) override;

  private:
    void accountPickStep(int row);
};

}  // namespace zitra::documents
