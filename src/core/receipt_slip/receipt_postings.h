#pragma once

#include <QVariantMap>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "db/database.h"
#include "receipt_slip/receipt_profile.h"

namespace zitra::receipt_slip {

// A refusal met inside a save's transaction: thrown to roll everything back, answered as refused.
struct SlipRefusal : std::runtime_error {
    explicit SlipRefusal(SlipOutcome outcome) : std::runtime_error("refused"), outcome(std::move(outcome)) {}
    SlipOutcome outcome;
};

// Writes `columns` of `row` (those holding a value) as an UPDATE keyed by SIRKOD, FISTUR, FISNO (and SIRA for
// lines) or as an INSERT.
void updateKeyed(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
                 const QStringList& keyColumns);
// The same UPDATE of the keyed row only while `condition` (over its stored columns, its values bound after
// the key's) holds; returns how many rows it changed.
int updateKeyedWhere(db::Database& db, const QString& table, const QStringList& columns,
                     const QVariantMap& row, const QStringList& keyColumns, const QString& condition,
                     const QVariantList& conditionValues);
// The keys updateKeyed takes: a document's header row by company, type and number, a line also by its place.
const QStringList& headerKeyColumns();
const QStringList& lineKeyColumns();
void insertPresent(db::Database& db, const QString& table, const QStringList& columns,
                   const QVariantMap& row);

// The rows of `table` in one statement a slice: each row's non-empty `columns` are written, rows with the
// same columns together (or, with EmptyValues::Written, every column, empty ones as NULL). New rows are
// inserted; stored ones are updated through their key columns.
enum class EmptyValues { Skipped, Written };
void insertRows(db::Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantMap>& rows, EmptyValues empty = EmptyValues::Skipped);
void updateRows(db::Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantMap>& rows, const QStringList& keyColumns);
// Deletes the receipt's stored lines of the given line numbers.
void deleteLines(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno,
                 const std::vector<double>& lineNumbers);

// Writes the lines' ledger rows: updates the rows that exist and inserts the others. `newLines` are the line
// numbers this save inserted: a posting whose row is keyed by this slip's own number cannot have a row for
// those lines yet, so theirs are inserted without first looking for one.
void postLedgerRows(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                    const QVariantMap& header, const std::vector<QVariantMap>& lines,
                    const std::set<double>& newLines = {});
// Every posting of the member's lines: `ledger` (unless it posts nothing), then `alsoPosts`.
std::vector<const LedgerPosting*> postingsOf(const ReceiptProfile& profile);
// Removes the ledger rows the stored lines posted (found by the values they were stored with): of every
// posting, or of one.
void removeLedgerRows(db::Database& db, const ReceiptProfile& profile, const QString& company,
                      const std::vector<QVariantMap>& storedLines);
void removePostedRows(db::Database& db, const ReceiptProfile& profile, const LedgerPosting& posting,
                      const QString& company, const std::vector<QVariantMap>& storedLines);
// Recycle-bin rows for stored lines that are deleted; `lineDeletion` when a line goes alone ("Satır Sil"),
// not with its whole receipt.
void copyToBin(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
               const std::vector<QVariantMap>& storedLines, bool lineDeletion = false);

// What one line moves on its account card's totals (negative to take a line off). `errorCode` names the
// refusal when the card is missing ("TG002", "TG003"); with an empty code a missing card is passed over.
struct CardTotalsMove {
    double account = 0;
    double amount = 0;
    double currencyAmount = 0;
    QString title;
    QString errorCode;
};
// Locks the cards of the moves, refuses (SlipRefusal) at the first move whose card is missing and needed, and
// moves every card by the sum of its moves.
void moveCardTotals(db::Database& db, const ReceiptProfile& profile, const QString& company,
                    const std::vector<CardTotalsMove>& moves);

QString numberText(const QVariant& value);

// The side a line's amount lands on: the receipt's one, or for two-sided lines the one its TIPI names
// (nothing for a line of no side).
std::optional<LedgerSide> lineSide(const ReceiptProfile& profile, const QVariantMap& line);

}  // namespace zitra::receipt_slip
