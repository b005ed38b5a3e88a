/*
 * Fixes the row counts of the shared stock database once per process, fills the tables on first
 * use, and puts the three stock benchmarks on the program's list. The same counts size the seeding
 * and build the label shown beside the results.
 */
#include "stock_bench.h"

#include <QLocale>

#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

const StockSizes& stockSizes() {
    static const StockSizes sizes = [] {
        StockSizes s;
        s.cards = smokeMode() ? 200 : 100000;
        s.lines = smokeMode() ? 2000 : 1000000;
        s.groups = smokeMode() ? 5 : 50;
        const QLocale english(QLocale::English);
        s.label =
            QStringLiteral("%1 cards, %2 lines").arg(english.toString(s.cards), english.toString(s.lines));
        return s;
    }();
    return sizes;
}

void seedStockDatabase() {
    static SeedOnce once;
    once.run([] {
        const StockSizes& s = stockSizes();
        db::Database& db = benchDatabase();
        // Codes are free text here, as most packing houses keep them.
        db.exec(QStringLiteral("UPDATE sirket SET STOKKODUKONTROL = 'SERBEST' WHERE SIRKOD = ?"),
                {benchCompany()});
        // Cards are told the number of groups, and movement lines the number of cards and groups,
        // so all three calls must take their counts from the same sizes.
        seedGroups(db, benchCompany(), s.groups);
        seedStockCards(db, benchCompany(), s.cards, s.groups);
        seedMovementLines(db, benchCompany(), s.lines, s.cards, s.groups);
    });
}

void registerBenchmarks() {
    registerCardSave();
    registerPickList();
    registerCodeTable();
}

}  // namespace zitra::bench
