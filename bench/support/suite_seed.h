#pragma once

#include <QString>

// A packing group's database: the sizes the windows must open at in a blink.
namespace zitra::bench {

struct SuiteSizes {
    int cards = 0;
    int stockLines = 0;
    int groups = 0;
    int accounts = 0;
    int ledgerRows = 0;
    int cashMovements = 0;
};

// 100,000 stock cards, 1,000,000 stock lines, 20,000 accounts, 1,000,000 ledger rows and 1,000,000 cash
// movements; a small set in smoke mode.
const SuiteSizes& suiteSizes();
// The size as the table shows it, of the cards and accounts alone or of everything.
QString cardsAndAccountsLabel();
QString suiteLabel();

// Seeds the benchmark database once: the cards with their lines and the accounts, and with `movements` also
// the ledger and the cash movements.
void seedSuiteDatabase(bool movements);

}  // namespace zitra::bench
