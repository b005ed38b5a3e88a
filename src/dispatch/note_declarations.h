#pragma once

#include <QHash>
#include <optional>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

// What the dispatch note and the transport note declare alike.
namespace zitra::dispatch {

// The header fields take their keys and check steps by column, the navy focus (the lists keep their own
// colours) and the account code's hint.
void decorateHeaderFields(std::vector<documents::HeaderField>& fields,
                          const QHash<QString, documents::HeaderKeys>& keys,
                          const QHash<QString, int>& steps);

// The grid's discount and total columns after the price columns; `netCaption` titles the net amount.
std::vector<documents::GridColumn> noteDiscountColumns(const QString& netCaption);

// The commands: the buttons, then the popup entries with `templateDesign` as the design entry's caption and
// "Barkod Yazdır" when `labels`.
std::vector<documents::EditorAction> noteActions(const QString& templateDesign, bool labels);

// The grid's guard: the first header value the lines need that is missing, with the note's texts.
std::optional<documents::DocumentEditor::Refusal> noteLineEntryRefusal(const documents::DocRow& header);

// The note's lines follow a new rate of the header: their rate, and their currency price and total from the
// local ones, which stay as they are.
void linesFollowRate(documents::DocumentEditor& note);

// What no note does: no account posting, no risk, no audit, no payment; VAT on top of the prices, the
// rounded discount cascade, the printed number and date of its own and their copies on the lines.
void declareNoteBasics(documents::DocumentProfile& profile);

}  // namespace zitra::dispatch
