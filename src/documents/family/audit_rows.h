#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_editor.h"

namespace zitra::documents {

// The description of a header's audit row: number, date, account, name and total, and with
// `withRecordCount` the record count (Bankakodu) after them.
QString headerAuditText(const DocRow& header, bool withRecordCount,
                        const QString& dateColumn = QStringLiteral("FISTAR"));

// The description of a line's audit row: its printed number, date, item code and name, and quantity.
QString lineAuditText(const DocRow& line, const QString& dateColumn,
                      const DocumentProfile::LineAuditTexts& labels);

// Rows of the deleted-lines table for the lines, at `now`, named by `text` (empty: the profile's line text).
void writeDeletedLines(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                       const std::vector<const DocRow*>& lines, const QDateTime& now,
                       const QString& text = {});

}  // namespace zitra::documents
