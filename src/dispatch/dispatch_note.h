#pragma once

#include <optional>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kDispatchNoteClass = "TIrasliyeEkranlari";

// Whether the type is one of the four dispatch notes: purchase 220, purchase return 221, sales 222, sales
// return 223.
bool isDispatchNoteType(double type);

// The note of the type as a member of the family: the goods move on the type's side of the stock cards, the
// account is posted nothing (the invoicing posts it), and the invoicing owns the note's invoice marks.
documents::DocumentProfile dispatchNoteProfile(double type);

// The dispatch-note editor: the header's defaults, the stored header written at the account only while the
// note is a never-saved reservation, and the note's own guard texts.
class DispatchNoteEditor : public documents::DocumentEditor {
  public:
    DispatchNoteEditor(db::Database& db, double type, documents::EditorLogin login);

    void headerUpsert() override;
    AccountEntry accountEnter(double code) override;
    std::optional<Refusal> lineEntryRefusal() const override;
    // A new rate moves every line to it.
    void setRate(std::optional<double> rate) override;
    // The print shows the account's balance taken at the account entry (Alinan, 0 without an account); Kalan
    // is the invoicing's mark and stays as it is.
    void printBalances(documents::DocRow& header, double grandTotal) const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
};

// Registers the editor: the request's FISTUR chooses the note (a type that is none of the four opens a
// sales note).
void registerDispatchNote(session::FormRegistry& registry);

}  // namespace zitra::dispatch
