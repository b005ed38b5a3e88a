#pragma once

#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

// The colour and size rows of a document's lines, in the member's table (`kirilimfatura` unless the member
// names another): each row repeats its line's columns, KSIRA numbers the rows within the line (1, 2, 3 ...)
// and the variant columns tell the size, the colour and the quantity that falls on them. A document's rows
// are always read, written and deleted as a whole.
inline constexpr const char* kVariantTable = "kirilimfatura";

// Every row of the document, by line and then by KSIRA.
std::vector<DocRow> loadVariantRows(db::Database& db, const QString& table, const DocumentKey& key);

// Takes out the rows of the line SIRA.
void dropLineVariantRows(std::vector<DocRow>& rows, double sira);

// The rows as the save stores them: only the rows of lines the document still holds, each with the
// document's key and printed number and its line's current columns (copied by name; a line's columns go over
// the row's own except the variant columns and KSIRA), KSIRA numbered 1, 2, 3 within each line.
std::vector<DocRow> variantRowsAsStored(const std::vector<DocRow>& rows, const DocRow& header,
                                        const std::vector<DocRow>& lines);

// Replaces the stored rows of the document by `rows` (already as stored).
void writeVariantRows(db::Database& db, const QString& table, const DocumentKey& key,
                      const std::vector<DocRow>& rows);

// Deletes every stored row of the document.
void deleteVariantRows(db::Database& db, const QString& table, const DocumentKey& key);

}  // namespace zitra::documents
