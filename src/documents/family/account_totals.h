#pragma once

#include <QString>

#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// What a stored header has put on its account card's stored debit (or credit) and their currency twins: its
// saved total on the account it was saved for, while it is not cancelled. A header never saved has put
// nothing there.
struct AccountShare {
    double account = 0;
    double amount = 0;
    double currencyAmount = 0;
};
AccountShare accountShareOf(const DocRow& storedHeader);

// Moves the account cards' stored totals from what `before` put on them to what `after` puts, on the debit
// side or the credit side, through the cards' one mover (ledger::moveAccountCards).
void moveAccountShare(db::Database& db, const QString& company, bool debit, const AccountShare& before,
                      const AccountShare& after);

}  // namespace zitra::documents
