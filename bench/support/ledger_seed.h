#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::bench {

// Accounts 1..accounts ("CARİ 1"..., active) and `ledgerRows` ledger rows: row n belongs to account
// 1 + (n - 1) mod accounts, the account's rows take turns as sales invoice, collection, debit note and credit
// note spread over the `years` years that end with 2024, and every invoice has two item lines. Row n's
// document is number `firstDocument` + n (so other seeded documents of the same types can keep numbers below
// it). One row in 2,000 still waits for approval; the others were approved, as a year's ledger mostly is.
void seedAccountsAndLedger(db::Database& db, const QString& company, int accounts, int ledgerRows,
                           int firstDocument = 0, int years = 1);

}  // namespace zitra::bench
