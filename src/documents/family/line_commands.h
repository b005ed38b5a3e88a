#pragma once

#include <QVariantMap>
#include <vector>

#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"

namespace zitra::documents {

// "Satır Sil F4" on a line. A stored line needs role "S" or "A"; after the user's Yes it leaves the window
// and waits in the editor's queue for the next save (which takes it off its card and writes its deleted-lines
// row in its transaction), so closing without saving leaves the stored document whole. A line never stored
// writes its deleted-lines row at once.
CommandResult lineDelete(DocumentEditor& document, int row, const CommandServices& services);

// Copies every line into the run's buffer (emptied first); the message to show.
QString linesCopy(const DocumentEditor& document, std::vector<QVariantMap>& buffer);

// Appends the buffer's lines to the document as new lines of its own (its number, date, account, series and
// rate, snapshots cleared), each computed by the one line calculation; the buffer is emptied (unless the
// member keeps it, DocumentProfile::pasteKeepsKindAndBuffer). Refused when the buffer is empty or the current
// line already holds an item.
CommandResult linesPaste(DocumentEditor& document, int currentRow, std::vector<QVariantMap>& buffer);

// "Alış Faturasından Yapıştır": lines copied from a purchase invoice, pasted as linesPaste does, except that
// the copied price becomes the line's cost (ALISFIYATI), the card's first sale price its price and the line
// keeps its kind. The buffer stays, so the same lines go into several invoices.
CommandResult linesPasteFromPurchase(DocumentEditor& document, int currentRow,
                                     const std::vector<QVariantMap>& buffer);

}  // namespace zitra::documents
