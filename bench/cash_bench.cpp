// One cash box's statement for a year among a million cash movements of eleven kinds, twenty boxes, six years
// and two currencies: the carry-over aggregates and the year's movement rows, as the window builds them.
#include <QLocale>
#include <stdexcept>

#include "cash/cash_statement.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/cash_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kBoxes = 20;

int movements() {
    return smokeMode() ? 4400 : 1000000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cash movements, %2 boxes, 6 years")
        .arg(english.toString(movements()))
        .arg(kBoxes)
        .toStdString();
}

void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] { seedCashMovements(benchDatabase(), benchCompany(), movements()); });
}

}  // namespace

void registerBenchmarks() {
    addWork({"cash statement of one box for a year", sizeLabel(), 40}, seed, [] {
        const cash::CashStatementRequest request{benchCompany(), QStringLiteral("TL"), 7, QDate(2026, 1, 1),
                                                 QDate(2026, 12, 31)};
        const auto rows = cash::buildCashStatement(benchDatabase(), request);
        // Two currency blocks, each with its carry-over, totals and the empty row around the year's rows.
        if (rows.size() < 10 || rows.front().value(QStringLiteral("BORC")).toDouble() <= 0)
            throw std::runtime_error("the statement holds " + std::to_string(rows.size()) + " rows");
    });
}

}  // namespace zitra::bench
