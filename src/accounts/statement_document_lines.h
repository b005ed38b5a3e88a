#pragma once

// "Detay": the lines of each stock document and loading, listed just before the document's own row.

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <map>
#include <utility>
#include <vector>

#include "accounts/statement_ledger_rows.h"
#include "accounts/statement_run.h"

namespace zitra::accounts::statement {

using DocumentKey = std::pair<int, qint64>;  // type, internal number

// The stock documents whose lines a "Detay" listing shows, each once, by type: from the rows listed (every
// wording), or straight from the period's ledger rows, the statement's own rows of those codes.
using LinedNumbers = std::map<int, QList<qint64>>;
LinedNumbers linedNumbers(const Run& run, const std::vector<QVariantMap>& rows);
LinedNumbers linedNumbers(const std::vector<StatementLedgerRow>& ledger);

using DocumentLines = QHash<DocumentKey, std::vector<QVariantMap>>;

// The lines of the documents. A statement over (FISTUR, FISNO) pairs costs the planner far more than the read
// (a row-constructor IN list of a few hundred pairs); one document type at a time, the numbers are ranges of
// the primary key and the read is as cheap as the rows it returns.
DocumentLines documentLines(const Run& run, const LinedNumbers& numbersByType);

// The rows, each lined document's lines just before its own row.
std::vector<QVariantMap> withDocumentLines(const Run& run, std::vector<QVariantMap>& sorted,
                                           const DocumentLines& lines);

}  // namespace zitra::accounts::statement
