// The bank reports over a ledger of 1,000,000 rows on 200 bank accounts over six years: one account's
// statement of a year, and the unfiltered balance list beside its floor, the bare GROUP BY of the same rows.
#include <QLocale>
#include <stdexcept>

#include "bank/bank_balances.h"
#include "bank/bank_statement.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Spreads ledger rows evenly over the bank accounts and registers two works on them, a statement
// of one account and a balance list of all. Both take their data from the same seed, and their
// checks rest on how it deals out accounts and dates. The balance list and its floor must both
// return one row for every seeded account, so a change to the seed's account formula touches both
// checks.
constexpr int kBankAccounts = 200;

// Smoke mode leaves 30 rows for each of the 200 accounts.
int ledgerRows() {
    return smokeMode() ? 6000 : 1000000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 ledger rows, %2 bank accounts, 6 years")
        .arg(english.toString(ledgerRows()))
        .arg(kBankAccounts)
        .toStdString();
}

// Rows of the slips' types on every account, spread over 2021 to 2026, debits and credits alternating.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        insertInChunks(
            db, company, kBankAccounts,
            QStringLiteral("INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) SELECT ?, seq, "
                           "CONCAT('BANKA ', seq), 'TL' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        insertInChunks(
            db, company, ledgerRows(),
            QStringLiteral(
                "INSERT INTO bankahareket (SIRKOD, FIRKOD, TARIH, BELGENO, SIRA, ISLEMTURU, KAYNAKFISTUR, "
                "FISNO, "
                "BORC, ALACAK, TUTAR, DOVIZBORC, DOVIZALACAK, DOVIZTUTAR, DOVIZTURU, ACIKLAMA, HESAPTURU, "
                "FIRMAGRUP, TGKODU) SELECT ?, 1 + seq MOD %1, '2021-01-01' + INTERVAL (seq MOD 2190) DAY, "
                "CAST(1 + seq DIV 20 AS CHAR), 1 + seq MOD 20, ELT(1 + seq MOD 4, '23', '22', '52', '53'), "
                "ELT(1 + seq MOD 4, 23, 22, 52, 53), 1 + seq DIV 20, "
                "IF(seq MOD 2 = 0, 10 + seq MOD 991 + 0.25, 0), IF(seq MOD 2 = 1, 10 + seq MOD 991 + 0.25, "
                "0), "
                "10 + seq MOD 991 + 0.25, IF(seq MOD 2 = 0, 10 + seq MOD 991 + 0.25, 0), "
                "IF(seq MOD 2 = 1, 10 + seq MOD 991 + 0.25, 0), 10 + seq MOD 991 + 0.25, 'TL', 'hareket', "
                "1 + seq MOD 3, 1 + seq MOD 7, seq MOD 5 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kBankAccounts));
        expectCount(db, QStringLiteral("bank ledger rows"),
                    QStringLiteral("SELECT COUNT(*) FROM bankahareket WHERE SIRKOD = ?"), {company},
                    ledgerRows());
        // Renewed after the load, so that the statement and the balance list are planned from the
        // filled table.
        db.exec(QStringLiteral("ANALYZE TABLE bankahareket"));
    });
}

// The upper end, as a number, is far above the highest code seeded in any of the four columns,
// which is 200.
report_form::Range everything() {
    return {QString(), QStringLiteral("99999999999")};
}

}  // namespace

void registerBenchmarks() {
    // Account 7 has rows in 2026 even in smoke mode: rows 2006 and 4206 fall on 30 June and 10
    // July. A smaller seed or another account may not reach the two rows asked for here.
    addWork({"bank account statement of a year", sizeLabel(), 40}, seed, [] {
        const bank::BankStatement statement = bank::buildBankStatement(
            benchDatabase(), {benchCompany(), 7, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        if (statement.rows.size() < 2)
            throw std::runtime_error("the statement holds " + std::to_string(statement.rows.size()) +
                                     " rows");
    });
    addWorkBesideFloor(
        {"bank balance list, unfiltered", sizeLabel(), 20}, seed,
        [] {
            bank::BankBalanceRequest request;
            request.company = benchCompany();
            // Assigned from right to left, so all four ranges get the same value from one call.
            request.accountType = request.bank = request.account = request.tradeGroup = everything();
            request.withoutBalance = true;
            const bank::BankBalances list = bank::listBankBalances(benchDatabase(), request);
            // Exactly 200 rows, not just some: the list is asked for with withoutBalance set, and
            // an account left out would make it lighter than the floor it is compared with.
            if (list.rows.size() != static_cast<size_t>(kBankAccounts))
                throw std::runtime_error("the balance list holds " + std::to_string(list.rows.size()) +
                                         " rows");
        },
        [] {
            // DOVIZTURU stands outside the GROUP BY, which does no harm to the result here because
            // every seeded row is in TL. The grouping is by account alone, so a row count other
            // than 200 means that the seed is not as expected.
            auto q = benchDatabase().exec(
                QStringLiteral(
                    "SELECT FIRKOD, DOVIZTURU, SUM(BORC), SUM(ALACAK), SUM(BORC - ALACAK), SUM(DOVIZBORC), "
                    "SUM(DOVIZALACAK), SUM(DOVIZBORC - DOVIZALACAK) FROM bankahareket WHERE SIRKOD = ? "
                    "GROUP BY SIRKOD, FIRKOD ORDER BY FIRKOD"),
                {benchCompany()});
            // Every row is fetched, so the floor covers the reading of the result as well as the
            // grouping.
            int rows = 0;
            while (q.next()) ++rows;
            if (rows != kBankAccounts)
                throw std::runtime_error("the floor read " + std::to_string(rows) + " rows");
        });
}

}  // namespace zitra::bench
