#pragma once

// The statement's rows from the account's ledger rows of the period, in either wording.

#include <QHash>
#include <QVariantMap>
#include <vector>

#include "accounts/statement_run.h"

namespace zitra::accounts::statement {

// One ledger row as read, its values by column: a statement of many thousand rows would otherwise build a
// map of every column for each row only to copy a few of them into the row it shows.
class StatementLedgerRow {
  public:
    explicit StatementLedgerRow(std::vector<QVariant> values) : values_(std::move(values)) {}
    QVariant value(const QString& field) const;

  private:
    std::vector<QVariant> values_;
};

// The weighbridge slips and contracts the period's rows of codes 401 and 404 look up, each read once.
struct RowLookups {
    QHash<qint64, QVariantMap> intakes;    // first approved fruit-intake slip by GIRISKODU
    QHash<qint64, QVariantMap> contracts;  // contract by SOZLESMENO
};

// The account's ledger rows over the run's period, rows of one date in the order written.
std::vector<StatementLedgerRow> periodLedger(const Run& run);
// The weighbridge slips and contracts the rows look up.
RowLookups readLookups(const Run& run, const std::vector<StatementLedgerRow>& ledger);
// A ledger row as the statement window words it, and as the tracking view does.
QVariantMap statementRow(const StatementLedgerRow& ledger, const RowLookups& lookups, const Run& run);
QVariantMap trackingRow(const StatementLedgerRow& ledger);

}  // namespace zitra::accounts::statement
