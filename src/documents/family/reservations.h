#pragma once

#include "db/held_rows.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

// Number never written: a header whose account was never saved (FIRKODTEMP below 1 or empty). Written as a
// range of the column and its empty value, so that an index on the column finds those headers.
inline constexpr const char* kNeverSavedCondition = "(FIRKODTEMP < 1 OR FIRKODTEMP IS NULL)";

// The family's headers as the program's book of held rows (db::HeldRows) knows them.
db::HeldTables heldTables(const DocumentTables& tables);

// Inserts the header under the next free number (its FISNO if free, else the next one), held by the window
// `owner` from before the insert commits. The header's FISNO is set to the number written. Returns that
// number. With `printedFollows` the printed number FATNO moves with it.
double reserveHeader(db::Database& db, const DocumentTables& tables, DocRow& header, int owner,
                     bool printedFollows = false);

// The same, the printed number FATNO taken as the type's highest plus 1 in the same transaction, while a
// lock of the type's printed numbers is held: two windows reserving at once get two printed numbers.
double reserveHeaderWithPrintedNumber(db::Database& db, const DocumentTables& tables, DocRow& header,
                                      int owner);

}  // namespace zitra::documents
