#pragma once

// Whether a document was saved once, and with which account, as the member's tables tell it (its saved
// marker, or without one its stored lines); and the column the save dates it by.

#include <QString>
#include <QVariant>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_profile.h"

namespace zitra::documents {

// The saved marker of a member whose tables keep a mark of their own: 1 once saved, none or 0 for a header
// only reserved; the account saved is the header's own.
inline constexpr char kSavedMarkColumn[] = "KAYITLI";

// The SQL condition that a header row was never written by a save (the held-rows book adds "and it has no
// lines"); for a member without a saved marker every header without lines meets it.
QString neverSavedCondition(const DocumentProfile& profile);
// Whether the header, as held or stored, carries the saved marker (false for a member without one).
bool carriesSavedMarker(const DocumentProfile& profile, const DocRow& header);
// Whether the stored header was saved once: by its marker, or without one by a line stored under it.
bool storedAsSaved(db::Database& db, const DocumentProfile& profile, const DocRow& stored);
// The account the stored header was saved with.
double savedAccount(const DocumentProfile& profile, const DocRow& stored);
// Marks the header saved with `account` (a member without a marker: nothing).
void markSaved(const DocumentProfile& profile, DocRow& header, const QVariant& account);
// The column the save takes the document's date from and dates its lines, ledger row and traces by.
const QString& saveDateColumn(const DocumentProfile& profile);
// Sets a column of the stock documents' shape: always, or for a member that writes only the columns its
// tables have, where the row has it.
void writeColumn(const DocumentProfile& profile, DocRow& row, const char* column, const QVariant& value);

}  // namespace zitra::documents
