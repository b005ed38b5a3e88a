/*
 * Builds the shared benchmark database at one of two sizes and words those sizes for the result
 * table. The labels and the seeding read the same size set, so what is shown matches what was
 * asked for. Seeding goes from groups to cards to stock lines, then accounts with their ledger,
 * then cash movements.
 */
#include "support/suite_seed.h"

#include <QLocale>

#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/cash_seed.h"
#include "support/ledger_seed.h"
#include "support/timing.h"

namespace zitra::bench {

// The choice is made at the first call and kept, so smoke mode must be set before anything asks
// for the sizes or a label.
const SuiteSizes& suiteSizes() {
    static const SuiteSizes sizes = smokeMode() ? SuiteSizes{300, 3000, 5, 50, 2000, 2200}
                                                : SuiteSizes{100000, 1000000, 50, 20000, 1000000, 1000000};
    return sizes;
}

QString cardsAndAccountsLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cards, %2 accounts")
        .arg(english.toString(suiteSizes().cards), english.toString(suiteSizes().accounts));
}

QString suiteLabel() {
    const QLocale english(QLocale::English);
    const SuiteSizes& s = suiteSizes();
    return QStringLiteral("%1 cards, %2 lines, %3 accounts, %4 ledger rows, %5 cash movements")
        .arg(english.toString(s.cards), english.toString(s.stockLines), english.toString(s.accounts),
             english.toString(s.ledgerRows), english.toString(s.cashMovements));
}

// The first call's `movements` decides what the database holds; a later call with another value
// adds nothing.
void seedSuiteDatabase(bool movements) {
    static SeedOnce once;
    once.run([movements] {
        const SuiteSizes& s = suiteSizes();
        db::Database& db = benchDatabase();
        db.exec(QStringLiteral("UPDATE sirket SET STOKKODUKONTROL = 'SERBEST' WHERE SIRKOD = ?"),
                {benchCompany()});
        seedGroups(db, benchCompany(), s.groups);
        seedStockCards(db, benchCompany(), s.cards, s.groups);
        seedMovementLines(db, benchCompany(), s.stockLines, s.cards, s.groups);
        // The ledger's invoices are numbered above every seeded stock document.
        seedAccountsAndLedger(db, benchCompany(), s.accounts, movements ? s.ledgerRows : 0, s.stockLines);
        if (movements)
            seedCashMovements(db, benchCompany(), s.cashMovements);
        db.exec(QStringLiteral("ANALYZE TABLE stok, stkdet"));
    });
}

}  // namespace zitra::bench
