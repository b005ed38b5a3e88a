#pragma once

#include <QHash>
#include <optional>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

// What the documents kept in irsstkfis declare alike: the dispatch notes, the transport note, the orders and
// the offers.
namespace zitra::documents {

// The header fields take their keys and check steps by column, the navy focus (the lists keep their own
// colours) and the account code's hint.
void decorateHeaderFields(std::vector<HeaderField>& fields, const QHash<QString, HeaderKeys>& keys,
                          const QHash<QString, int>& steps);

// The header of a document with a delivery date and a position number (the transport note, the orders and
// offers): its fields under `numberLabel` with their keys, checked by `steps`.
std::vector<HeaderField> deliveryHeaderFields(const QString& numberLabel, const QHash<QString, int>& steps);

// The grid's first columns: the item (with its barcode when `barcode`), the VAT rate and the quantity.
std::vector<GridColumn> noteItemColumns(bool barcode);

// The grid's discount and total columns after the price columns; `netCaption` titles the net amount.
std::vector<GridColumn> noteDiscountColumns(const QString& netCaption);

// The grid's last columns, the line's cost and profit: hidden until the footer's profit box shows them.
std::vector<GridColumn> noteProfitColumns();

// The commands: the buttons, then the popup entries with `templateDesign` as the design entry's caption and
// "Barkod Yazdır" when `labels`.
std::vector<EditorAction> noteActions(const QString& templateDesign, bool labels);

// The grid's guard: the first header value the lines need that is missing, with the note's texts.
std::optional<DocumentEditor::Refusal> noteLineEntryRefusal(const DocRow& header);

// The note's lines follow a new rate of the header: their rate, and their currency price and total from the
// local ones, which stay as they are.
void linesFollowRate(DocumentEditor& note);

// The first line whose code is on no stock card of the company, refused with `message`.
std::optional<DocumentEditor::Refusal> unknownItemRefusal(db::Database& db, const QString& company,
                                                          const std::vector<DocRow>& lines,
                                                          const QString& message);

// What no note does: no account posting, no risk, no audit, no payment; VAT on top of the prices, the
// rounded discount cascade, the printed number and date of its own and their copies on the lines.
void declareNoteBasics(DocumentProfile& profile);

}  // namespace zitra::documents
