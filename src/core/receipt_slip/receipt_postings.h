#pragma once

#include <QVariantMap>
#include <optional>
#include <stdexcept>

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
// The keys updateKeyed takes: a document's header row by company, type and number, a line also by its place.
const QStringList& headerKeyColumns();
const QStringList& lineKeyColumns();
void insertPresent(db::Database& db, const QString& table, const QStringList& columns,
                   const QVariantMap& row);

// The ledger row of a stored line: inserted or updated in place.
void postLedgerRow(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                   const QVariantMap& header, const QVariantMap& line);
// Removes the ledger row the stored line posted (found by the values it was stored with).
void removeLedgerRow(db::Database& db, const ReceiptProfile& profile, const QString& company,
                     const QVariantMap& storedLine);
// One recycle-bin row for a stored line that is deleted; `lineDeletion` when the line goes alone ("Satır
// Sil"), not with its whole receipt.
void copyToBin(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
               const QVariantMap& storedLine, bool lineDeletion = false);
// Moves the card's totals by the amounts (negative to take a line off). `errorCode` names the refusal when
// the card is missing ("TG002", "TG003"); with an empty code a missing card is passed over.
void moveCardTotals(db::Database& db, const ReceiptProfile& profile, const QString& company, double account,
                    double amount, double currencyAmount, const QString& title, const QString& errorCode);

QString numberText(const QVariant& value);

// The side a line's amount lands on: the receipt's one, or for two-sided lines the one its TIPI names
// (nothing for a line of no side).
std::optional<LedgerSide> lineSide(const ReceiptProfile& profile, const QVariantMap& line);

}  // namespace zitra::receipt_slip
