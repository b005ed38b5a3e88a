#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

class DocumentEditor;
struct DocumentProfile;

// The marks the invoicing writes on a source document: its number and date and the header's state.
inline constexpr const char* kInvoicingHeaderMarks[] = {"FATNO", "FISTAR", "Kalan"};

// A stored source header the invoicing has marked: Kalan 1 or an invoice's number.
bool isInvoiced(const DocRow& stored);

// Whether the stored header of a member with a `taken` refusal is held by an invoice window that is still
// open (Kalan 2 under a live lock). An order whose window is gone is opened again first (the caller reads its
// header anew when this returns false after a reopening).
bool takenByLiveInvoice(db::Database& db, const DocumentProfile& profile, const DocRow& stored);

// The header's invoicing marks as stored, over the window's.
void carryInvoicingMarks(DocRow& header, const DocRow& stored);

// Whether the window's lines differ from the stored ones in what the user can change: a line added, removed
// or queued for deletion, or a column of the grid that the user types.
bool linesDifferFromStored(const DocumentEditor& document, const std::vector<DocRow>& lines,
                           const std::vector<DocRow>& stored);

// The member's refusal `text` when the document, as stored now (not as the window loaded it), is invoiced;
// none for a member whose marks the invoicing does not own, or a document that is open.
std::optional<QString> invoicedRefusal(const DocumentEditor& document, const QString& text);

}  // namespace zitra::documents
