#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::ledger {

// What of the bank ledger `bankahareket` is the firm's money at the bank. A customer cheque handed to a bank,
// for collection (100) or as a guarantee (101), stays a row of the ledger that tells which cheques the bank
// holds, but no money has moved yet: it arrives with the collection row (42), and a cheque held as guarantee
// never does. A balance that counted both rows of a collected cheque would count one payment twice. Notes
// handed to a bank (31, 32) get no collection row and count when handed over.

// The movement type (the ledger's ISLEMTURU, as text) moves the money balance.
bool movesBankMoney(const QString& movementType);
bool movesBankMoney(int movementType);

// The condition, starting with " AND ", that keeps a statement over `bankahareket` (or its `alias`) to the
// rows that move the money balance. A row without a type counts, as it always did.
QString bankMoneyCondition(const QString& alias = {});

// The money balance of one bank account over all its rows: debits minus credits, rounded per row to the
// ten-thousandths the ledger keeps.
double bankMoneyBalance(db::Database& db, const QString& company, double account);

}  // namespace zitra::ledger
