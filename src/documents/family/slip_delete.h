#pragma once
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"

namespace zitra::documents {

// Deletes the whole document in one transaction, from its stored rows: each stored line's record comes off
// its card, the lines and the header go, the sources are opened again, the ledger rows of the document go (a
// cancelled document's cancel row too), what the stored header put on the account card's totals comes off
// (for a member whose save puts it there), and the deleted-lines, audit and recycle rows are written. A saved
// document needs role "S" or "A".
CommandResult slipDelete(DocumentEditor& document, const CommandServices& services);

// Cancels a saved document, or undoes its cancel, in one transaction from its stored rows: IPTAL on the
// header and the lines, the cancel's counter-row in the ledger written or removed, and for a member whose
// save puts its total on the account card's stored totals, that total taken off (or put back). No stock card
// moves.
CommandResult slipCancel(DocumentEditor& document, const CommandServices& services);

// What a cancel puts in front of the header's description, and its undo takes off again.
const QString& cancelPrefix();

// How many characters of the header's description the clerk may type: the column's width, less the cancel's
// prefix where the document can be cancelled, so that a full description keeps every typed character through
// a cancel and its undo. 0 where the column has no width.
int typedDescriptionWidth(db::Database& db, const DocumentProfile& profile);

}  // namespace zitra::documents
