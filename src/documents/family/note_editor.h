#pragma once

#include <optional>

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The editor of a document kept in irsstkfis whose header is reserved as its window opens (dispatch notes,
// orders, offers): FATNO and Kalan start at 0; the stored header is written at the account only while the
// document is a never-saved reservation (a saved one's header is written by its save alone); a new rate moves
// every line; the grid's guard speaks of the note; the print leaves the invoicing's Kalan alone and keeps in
// Alinan the account's balance taken at the account entry (what the print shows of the account's ledger is
// read when it prints: the member's print table).
class NoteEditor : public DocumentEditor {
  public:
    using DocumentEditor::DocumentEditor;

    void headerUpsert() override;
    AccountEntry accountEnter(double code) override;
    std::optional<Refusal> lineEntryRefusal() const override;
    void setRate(std::optional<double> rate) override;
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    void headerDefaults(DocRow& header) const override;
};

}  // namespace zitra::documents
