// Windows opened as their menu commands open them, on a packing group's cards and accounts: the time from the
// command to the first screen shown.
#include <memory>

#include "accounts/account_classes.h"
#include "stock/bulk_price_window.h"
#include "stock/quick_stock_window.h"
#include "stock/stock_pick_list.h"
#include "support/bench_main.h"
#include "support/suite_seed.h"
#include "support/timing.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::bench {

namespace {

using testing::MainProgramRun;

MainProgramRun& run() {
    static std::unique_ptr<MainProgramRun> windows;
    if (!windows)
        windows = std::make_unique<MainProgramRun>();
    return *windows;
}

void registerOpening(const std::string& work, const char* className) {
    addPartlyTimedWork(
        {work, cardsAndAccountsLabel().toStdString(), 30},
        [](benchmark::State&) {
            seedSuiteDatabase(false);
            run();
        },
        [className](PartTimer& timer) {
            timer.time([&] { run().show(QString::fromLatin1(className)); });
            // Closed again outside the time: only the opening counts.
            run().closeShown();
        });
}

}  // namespace

void registerBenchmarks() {
    registerOpening("opening \"Hızlı Stok Girişi\"", stock::kQuickStockClass);
    registerOpening("opening the bulk price change", stock::kBulkPriceClass);
    registerOpening("opening the account card", accounts::kAccountCardClass);
    registerOpening("opening the stock card", stock::kStockCardClass);
}

}  // namespace zitra::bench
