#pragma once

#include <optional>

#include "documents/family/document_commands.h"

namespace zitra::documents {

// The document's save. Every check that can refuse runs first (the entries, the payment slip window, the
// account's risk, the lines' quantities, cards and units, the account card); then one transaction locks the
// stored header (refusing a window that loaded it before another window changed it), its lines and the stock
// cards touched, takes off the lines queued for deletion, moves the cards by what changed, marks the source
// documents, writes the lines, takes the totals from the lines as stored, writes the ledger row, the header
// with its change counter raised and the audit rows, and commits: a few statements whatever the number of
// lines. On success the editor holds the document as stored and the result names the payment slip to open,
// if any. A refusal or a failure leaves the editor exactly as it was. The steps are in slip_save_run.h.
CommandResult slipSave(DocumentEditor& document, const CommandServices& services);

// Reads back the window's save whose commit went unanswered (DocumentEditor::unansweredSave). If that commit
// landed, the user is told so. A window the user has not changed since then ends as after that save, with
// nothing more written (the result is that save's). A window changed since holds the document as stored with
// the changes on top (DocumentEditor::storedUnderEdits), so its save stores them and its close asks about
// them; nothing is returned then. If the commit did not land, or there is no such save, nothing is returned
// and the next save stores the document as usual. The save calls this first; so does the close, before it
// asks anything.
std::optional<CommandResult> settleUnansweredSave(DocumentEditor& document, const CommandServices& services);

}  // namespace zitra::documents
