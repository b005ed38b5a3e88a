/*
 * Adapts DocumentEditor to notes: most overrides run the base step and then add the note's own,
 * with FIRKODTEMP deciding whether the stored header may be written and linesFollowRate bringing
 * the lines to the header's rate.
 */
#include "documents/family/note_editor.h"

#include "documents/family/note_declarations.h"

namespace zitra::documents {

void NoteEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("FATNO", 0.0);
    header.set("Kalan", 0.0);
}

void NoteEditor::headerUpsert() {
    if (header().num("FIRKODTEMP") >= 1)
        return;
    DocumentEditor::headerUpsert();
}

void NoteEditor::setRate(std::optional<double> rate) {
    DocumentEditor::setRate(rate);
    linesFollowRate(*this);
}

NoteEditor::AccountEntry NoteEditor::accountEnter(double code) {
    AccountEntry entry = DocumentEditor::accountEnter(code);
    // Runs after the base has entered the account, so the lines take the rate the header holds by
    // then. The write below calls the base headerUpsert directly and so repeats the FIRKODTEMP
    // test itself.
    linesFollowRate(*this);
    // A reservation shows its account in the table at once.
    if (entry.found && header().num("FIRKODTEMP") < 1 && holdsRow())
        DocumentEditor::headerUpsert();
    return entry;
}

void NoteEditor::printBalances(DocRow& header, double) const {
    header.set("Alinan", header.num("Alinan"));
}

std::optional<NoteEditor::Refusal> NoteEditor::lineEntryRefusal() const {
    return noteLineEntryRefusal(header());
}

}  // namespace zitra::documents
