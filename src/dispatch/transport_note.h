#pragma once

#include <optional>

#include "dispatch/transport_numbers.h"
#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kTransportNoteClass = "Ttasimairsaliyesi";

// The transport note (type 240) as a member of the family: goods carried, no stock moved, nothing posted;
// its numbers from the tracking table.
documents::DocumentProfile transportNoteProfile();

// The transport-note editor: a new note takes its numbers in the tracking table instead of writing a header
// row; the save marks the number saved and the delete gives it back, in their transactions.
class TransportNoteEditor : public documents::DocumentEditor {
  public:
    TransportNoteEditor(db::Database& db, documents::EditorLogin login);
    // An editor that goes without being closed still gives back the number it holds and never saved.
    ~TransportNoteEditor() override;

    void slipNew(bool reserve = true) override;
    bool openExisting(double documentNumber, double account) override;
    // The number field left: the header is never written before the save.
    void headerUpsert() override {}
    bool close() override;
    std::optional<Refusal> lineEntryRefusal() const override;
    // A new rate moves every line to it.
    void setRate(std::optional<double> rate) override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHook(const documents::DocRow& header) override;
    // The print changes no mark: Kalan is kept as stored.
    void printBalances(documents::DocRow&, double) const override {}
    void deleteHook(const documents::DocRow& stored) override;

    // The number the user typed (the header's IRSNO): the note on screen goes on under it, or the window is
    // to open the stored note of it, or the number is refused and the header shows the current one again.
    TransportNumbers::Entry enterNumber();
    double currentNumber() const { return current_; }

  private:
    TransportNumbers numbers();
    // The number the window holds and has never saved goes back.
    void releaseCurrent();

    double current_ = 0;
};

void registerTransportNote(session::FormRegistry& registry);

}  // namespace zitra::dispatch
