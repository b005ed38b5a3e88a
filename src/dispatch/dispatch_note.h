#pragma once

#include <optional>

#include "documents/family/document_profile.h"
#include "documents/family/note_editor.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kDispatchNoteClass = "TIrasliyeEkranlari";

// The note of the type as a member of the family: the goods move on the type's side of the stock cards, the
// account is posted nothing (the invoicing posts it), and the invoicing owns the note's invoice marks.
documents::DocumentProfile dispatchNoteProfile(double type);

// The dispatch-note editor: the family's note editor on the note's profile.
class DispatchNoteEditor : public documents::NoteEditor {
  public:
    DispatchNoteEditor(db::Database& db, double type, documents::EditorLogin login);

    // "toplamlar": the account's ledger sums as they stand when the note prints.
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;
};

// Registers the editor: the request's FISTUR chooses the note (a type that is none of the four opens a
// sales note).
void registerDispatchNote(session::FormRegistry& registry);

}  // namespace zitra::dispatch
