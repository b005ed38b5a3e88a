#pragma once

#include "documents/family/document_profile.h"
#include "documents/family/note_editor.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orders {

inline constexpr const char* kOrderEditorClass = "TSiparisEkranlari";

// The document of the type as a member of the family: a sales order keeps the cards' quantity on open orders
// (SIPARIS), the others move nothing; nothing is posted; the invoicing owns the marks, and an order taken
// into an invoice window still open refuses every change.
documents::DocumentProfile orderProfile(double type);

class OrderEditor : public documents::NoteEditor {
  public:
    OrderEditor(db::Database& db, double type, documents::EditorLogin login);

    // An account that names no currency is kept in the local one.
    AccountEntry accountEnter(double code) override;
    // A line is stored with what is still to be met of it: its quantity less the quantity met (FARK).
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    // "firmabakiyetoplami": the account's balance as its ledger holds it when the order prints, and with the
    // order on its side.
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;
};

// Registers the editor: the request's FISTUR chooses the document (a type that is none of the four opens a
// sales order).
void registerOrderEditor(session::FormRegistry& registry);

}  // namespace zitra::orders
