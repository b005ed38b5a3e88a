// Instalment sales: the customer balance list over 1,000,000 plan rows on 20,000 customers, and a customer of
// 600 instalments entered with the late-charge refresh and its month list.
#include <QLocale>
#include <stdexcept>

#include "accounts/instalment_panel.h"
#include "floors/instalment_balance_floor.h"
#include "instalments/instalment_collection.h"
#include "instalments/instalment_lists.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kCustomers = 20000;
constexpr int kBusyCustomer = 20001;  // the customer of 600 instalments, beside the others
constexpr int kBusyInstalments = 600;

int planRows() {
    return smokeMode() ? 6000 : 1000000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 plan rows, %2 customers")
        .arg(english.toString(planRows()))
        .arg(english.toString(kCustomers))
        .toStdString();
}

// Plan rows due over 2023 to 2026, a third collected, a tenth held by a bank; the busy customer's 600 rows
// due one a day from 2024 on, all open.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        insertInChunks(
            db, company, kCustomers,
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, TELEFON1, FAIZORANI) SELECT ?, "
                           "seq, CONCAT('MÜŞTERİ ', seq), '555', 2 FROM seq_1_to_{total} WHERE seq "
                           "BETWEEN ? AND ?"));
        insertInChunks(
            db, company, planRows(),
            QStringLiteral(
                "INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, FISTAR, VADETAR, "
                "SENETTUTARI, ODENEN, KALAN, DOVIZTUTAR, BANKAKODU) SELECT ?, 20, 1 + seq DIV 10, "
                "1 + seq MOD 10, 1 + seq MOD %1, 'MÜŞTERİ', '2023-01-01' + INTERVAL (seq MOD 1000) DAY, "
                "'2023-01-01' + INTERVAL (seq MOD 1460) DAY, 100.25, IF(seq MOD 3 = 0, 100.25, 0), "
                "IF(seq MOD 3 = 0, 0, 100.25), 0, IF(seq MOD 10 = 0, 2, 0) FROM seq_1_to_{total} "
                "WHERE seq BETWEEN ? AND ?")
                .arg(kCustomers));
        db.exec(QStringLiteral(
                    "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, FAIZORANI) VALUES (?, ?, 'YOĞUN', 2)"),
                {company, kBusyCustomer});
        db.exec(
            QStringLiteral("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, FISTAR, "
                           "VADETAR, SENETTUTARI, ODENEN, KALAN, DOVIZTUTAR, BANKAKODU) SELECT ?, 20, "
                           "9000000 + seq DIV 12, 1 + seq MOD 12, ?, 'YOĞUN', '2024-01-01', '2024-01-01' + "
                           "INTERVAL seq DAY, 100, 0, 100, 0, 0 FROM seq_0_to_%1")
                .arg(kBusyInstalments - 1),
            {company, kBusyCustomer});
        expectCount(db, QStringLiteral("plan rows"),
                    QStringLiteral("SELECT COUNT(*) FROM kredistkdet WHERE SIRKOD = ?"), {company},
                    planRows() + kBusyInstalments);
        db.exec(QStringLiteral("ANALYZE TABLE kredistkdet"));
        waitForQuietServer();
    });
}

}  // namespace

void registerBenchmarks() {
    addWorkBesideFloor(
        {"instalment customer balance list, every customer", sizeLabel(), 10}, seed,
        [] {
            const auto rows =
                instalments::customerBalances(benchDatabase(), benchCompany(), 1, 9999999, QDate(2025, 6, 1),
                                              instalments::BalanceColumn::All);
            if (rows.size() < static_cast<size_t>(std::min(kCustomers, planRows()) / 2))
                throw std::runtime_error("the balance list holds " + std::to_string(rows.size()) + " rows");
        },
        // The floor beside it: the same sums of the same plan rows with the same account cards, by one bare
        // statement (a test holds its rows to the list's).
        [] {
            const auto rows =
                customerBalanceFloor(benchDatabase(), benchCompany(), 1, 9999999, QDate(2025, 6, 1));
            if (rows.size() < static_cast<size_t>(std::min(kCustomers, planRows()) / 2))
                throw std::runtime_error("the floor read holds " + std::to_string(rows.size()) + " rows");
        });
    addWork(
        {"instalment customer entry: late charges and month list, 600 instalments", sizeLabel(), 20}, seed,
        [] {
            instalments::refreshLateCharges(benchDatabase(), benchCompany(), kBusyCustomer,
                                            {true, 2, QDate(2025, 6, 1)});
            const auto months =
                accounts::monthlySummary(benchDatabase(), benchCompany(), kBusyCustomer, true, true);
            if (months.size() < 12)
                throw std::runtime_error("the month list holds " + std::to_string(months.size()) + " rows");
        });
}

}  // namespace zitra::bench
