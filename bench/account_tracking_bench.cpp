// One account followed in "Cari Hesap Takip" among a million ledger rows of a thousand accounts: its listing
// (ledger rows, running balance, item lines of its invoices) and its balance from the ledger.
#include <QLocale>
#include <stdexcept>

#include "accounts/account_ledger.h"
#include "accounts/account_tracking.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/ledger_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

int ledgerRows() {
    return smokeMode() ? 4000 : 1000000;
}
int accounts() {
    return smokeMode() ? 10 : 1000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 ledger rows, %2 accounts")
        .arg(english.toString(ledgerRows()), english.toString(accounts()))
        .toStdString();
}

// Ledger row n belongs to account 1 + (n - 1) mod accounts; the account's rows take turns as sales invoice,
// collection, debit note and credit note, spread over one year; every invoice has two item lines.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        seedAccountsAndLedger(db, benchCompany(), accounts(), ledgerRows());
        expectCount(db, QStringLiteral("item lines"),
                    QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRows() / 2);
    });
}

double followed() {
    return accounts() / 2;
}

}  // namespace

void registerBenchmarks() {
    addWork({"account tracking listing", sizeLabel(), 30}, seed, [] {
        const auto rows = accounts::trackingListing(benchDatabase(), benchCompany(), followed());
        // The opening row, the account's ledger rows and two item lines for each of its invoices.
        const std::size_t expected = 1 + std::size_t(ledgerRows() / accounts()) * 3 / 2;
        if (rows.size() != expected)
            throw std::runtime_error("the listing holds " + std::to_string(rows.size()) + " rows, not " +
                                     std::to_string(expected));
    });
    addWork({"account balance from the ledger", sizeLabel(), 30}, seed, [] {
        if (accounts::ledgerBalance(benchDatabase(), benchCompany(), followed()).debit <= 0)
            throw std::runtime_error("the followed account has no debit");
    });
}

}  // namespace zitra::bench
