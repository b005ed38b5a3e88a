// General accounting: a journal voucher of 50 lines saved on three-level codes among 2,000 main accounts, and
// the general trial balance of a year over a million voucher lines (two currencies, twenty workplaces) beside
// its floor, the bare GROUP BY of the same filter through the index the balance reads; the VAT return of that
// year on a statement of 300 lines beside the bare GROUP BY of the lines it reads.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "accounting/statement_table.h"
#include "accounting/statutory_statements.h"
#include "accounting/trial_balance.h"
#include "accounting/voucher_posting.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Loads a chart of accounts and a year of voucher lines in bulk, then registers works that call
// the accounting functions on them and throw when a result has the wrong size. Each floor repeats
// in SQL the limits its work passes as a filter, so a change to yearFilter or to the statement
// period belongs in the matching query too. The VAT work lays its template rows on top of the
// common seed. The voucher work has a step that builds the next voucher and one that saves it,
// joined by shared state.
constexpr int kMainAccounts = 2000;

// Smoke mode still reaches the whole chart: 5,000 lines over 2,000 main accounts give each of them
// two or three.
int voucherLines() {
    return smokeMode() ? 5000 : 1000000;
}

std::string sizeLabel() {
    // A fixed locale keeps the label the same on every machine, as in "1,000,000 voucher lines";
    // the account count goes in ungrouped, as 2000.
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 voucher lines, %2 main accounts, 2 currencies, 20 workplaces")
        .arg(english.toString(voucherLines()))
        .arg(kMainAccounts)
        .toStdString();
}

// Main accounts 100.., each with a sub-account .01 and below it .01.001; the lines of one year.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        // One pass for each level of the chart: seq 1 gives 100, 100.01 and 100.01.001, and seq
        // 2000 ends it at 2099, 6,000 rows in all. The voucher lines below and fiftyLines use the
        // third level, so the codes must stay in step.
        for (const char* code :
             {"CAST(99 + seq AS CHAR)", "CONCAT(99 + seq, '.01')", "CONCAT(99 + seq, '.01.001')"})
            db.exec(QStringLiteral(
                        "INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, Aciklama1, DOVIZTURU) "
                        "SELECT ?, %1, 1, 1, CONCAT('HESAP ', seq), 'TL' FROM seq_1_to_%2")
                        .arg(QString::fromLatin1(code))
                        .arg(kMainAccounts),
                    {company});
        insertInChunks(
            db, company, voucherLines(),
            QStringLiteral(
                "INSERT INTO muhasebefisdetay (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, BOLUM, "
                "ISYERI, TARIH, HESAPKODU, BORC, ALACAK, BORCDVZ, ALACAKDOVIZ, DOVIZTURU, YIL, AY, GUN, "
                "ANAHESAPKODU, ANAHESAPADI, BORCMIKTAR, ALACAKMIKTAR) "
                "SELECT ?, 50, 1 + seq DIV 100, 1, 1, seq, 1, 1 + seq MOD 20, "
                "'2026-01-01' + INTERVAL (seq MOD 365) DAY, CONCAT(100 + seq MOD %1, '.01.001'), "
                "IF(seq MOD 2 = 0, 1 + seq MOD 997 + 0.25, 0), IF(seq MOD 2 = 1, 1 + seq MOD 997 + 0.25, 0), "
                "IF(seq MOD 2 = 0, (1 + seq MOD 997) / 4, 0), IF(seq MOD 2 = 1, (1 + seq MOD 997) / 4, 0), "
                "IF(seq MOD 3 = 0, 'USD', 'TL'), 2026, MONTH('2026-01-01' + INTERVAL (seq MOD 365) DAY), "
                "DAY('2026-01-01' + INTERVAL (seq MOD 365) DAY), 100 + seq MOD %1, "
                "CONCAT('HESAP ', 1 + seq MOD %1), 0, 0 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kMainAccounts));
        expectCount(db, QStringLiteral("muhasebefisdetay"),
                    QStringLiteral("SELECT COUNT(*) FROM muhasebefisdetay WHERE SIRKOD = ?"), {company},
                    voucherLines());
        // The statistics are renewed after the load, so that the server plans its queries from the
        // filled table.
        db.exec(QStringLiteral("ANALYZE TABLE muhasebefisdetay"));
        waitForQuietServer();
    });
}

// The year's lines and a VAT return of 300 account lines in 30 groups with their total line.
void seedVatReturn(benchmark::State& state) {
    // The common seed has its own guard, so this holds whichever work runs first.
    seed(state);
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString lines = accounting::vatReturnForm().statement->templateTable;
        const QString groups = accounting::vatReturnForm().statement->sides.front().groupTable;
        // The tables are emptied first because the work checks for exactly 301 lines. Their names
        // come from the statement's declaration, and a table name cannot be a bound parameter,
        // hence the arg calls.
        db.exec(QStringLiteral("DELETE FROM `%1`").arg(lines));
        db.exec(QStringLiteral("DELETE FROM `%1`").arg(groups));
        db.exec(
            QStringLiteral("INSERT INTO `%1` (SIRAKODU, ISARET, AYRAC_KODU, ACIKLAMA, ALTKODU, TALIKODU, "
                           "B_MUH_KODU) SELECT seq, 8, 2, CONCAT('HESAP ', seq), CONCAT('G', seq MOD 30), "
                           "CONCAT('T', seq MOD 30), CAST(99 + seq AS CHAR) FROM seq_1_to_300")
                .arg(lines));
        db.exec(QStringLiteral("INSERT INTO `%1` (SIRAKODU, ISARET, AYRAC_KODU, ACIKLAMA) VALUES (301, 0, 3, "
                               "'TOPLAM')")
                    .arg(lines));
        // The codes run from 0 to 29 because the lines take theirs from seq MOD 30; a sequence
        // from 1 to 30 would leave G0 without its group.
        db.exec(
            QStringLiteral("INSERT INTO `%1` (ANAKODU, TALIKODU) SELECT CONCAT('G', seq), CONCAT('T', seq) "
                           "FROM seq_0_to_29")
                .arg(groups));
    });
}

accounting::TrialBalanceFilter yearFilter() {
    accounting::TrialBalanceFilter filter;
    filter.company = benchCompany();
    filter.year = 2026;
    // The range takes in every seeded main account, 100 to 2099, and equals the range written in
    // the floor's query.
    filter.accountFrom = 0;
    filter.accountTo = 999999;
    return filter;
}

// 25 debit and 25 credit lines of 100.00 on accounts spread over the chart.
accounting::VoucherSave fiftyLines(int number) {
    accounting::VoucherSave save;
    save.header.key = {benchCompany(), 40, number, 1, 1};
    save.header.date = QDate(2026, 6, 1);
    for (int i = 0; i < 50; ++i) {
        accounting::VoucherLine line;
        // Voucher 1 starts at 153.01.001 and goes on with 190.01.001. The step 37 shares no factor
        // with 2,000, so the fifty accounts differ, and the remainder keeps them inside the seeded
        // chart. Even lines are debits and odd ones credits, so both sides come to 2,500.
        line.account = QStringLiteral("%1.01.001").arg(100 + (number * 53 + i * 37) % kMainAccounts);
        (i % 2 == 0 ? line.debit : line.credit) = 100;
        (i % 2 == 0 ? line.debitCurrency : line.creditCurrency) = 100;
        save.lines.push_back(line);
    }
    return save;
}

}  // namespace

void registerBenchmarks() {
    addWorkBesideFloor(
        {"general trial balance of a year", sizeLabel(), 20}, seed,
        [] {
            const auto rows = accounting::trialBalance(benchDatabase(), yearFilter());
            if (rows.empty() || rows.size() > static_cast<size_t>(kMainAccounts) * 2)
                throw std::runtime_error("the trial balance holds " + std::to_string(rows.size()) + " rows");
        },
        [] {
            auto q = benchDatabase().exec(
                QStringLiteral(
                    "SELECT ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, SUM(BORC), SUM(ALACAK), SUM(BORCDVZ), "
                    "SUM(ALACAKDOVIZ), SUM(BORCMIKTAR), SUM(ALACAKMIKTAR) FROM muhasebefisdetay FORCE INDEX "
                    "(mizan) WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 AND BOLUM BETWEEN 0 AND "
                    "999999999 AND ISYERI BETWEEN 0 AND 999999999 AND ANAHESAPKODU BETWEEN 0 AND 999999 AND "
                    "YIL BETWEEN 2026 AND 2026 AND AY BETWEEN 1 AND 12 GROUP BY ANAHESAPKODU, ANAHESAPADI, "
                    "DOVIZTURU "
                    "ORDER BY ANAHESAPKODU, ANAHESAPADI"),
                {benchCompany()});
            // Reading to the last row makes the floor include the fetching of the whole result.
            int rows = 0;
            while (q.next()) ++rows;
            if (rows == 0 || rows > kMainAccounts * 2)
                throw std::runtime_error("the floor read " + std::to_string(rows) + " rows");
        });
    addWorkBesideFloor(
        {"VAT return of a year, 300 statement lines", sizeLabel(), 20}, seedVatReturn,
        [] {
            // Read on the first call and kept, so later calls go straight to statementLines. The
            // template must be seeded before that first call.
            static const std::vector<QVariantMap> lines = accounting::templateLines(
                benchDatabase(), accounting::vatReturnForm().statement->templateTable);
            accounting::StatementPeriod year;
            year.company = benchCompany();
            year.year = 2026;
            year.startMonth = 1;
            year.endMonth = 12;
            const auto statement = accounting::statementLines(
                benchDatabase(), *accounting::vatReturnForm().statement, year, lines);
            // 300 account lines and the total, which has the highest SIRAKODU and is expected
            // last; a null there means that no sum reached it.
            if (!statement || statement->size() != 301 ||
                statement->back().value(QStringLiteral("CAR_DONEM1")).isNull())
                throw std::runtime_error("the VAT return is not the 301 lines with their total");
        },
        // The VAT return's floor, of the trial balance's kind: the bare GROUP BY of the lines its statement
        // reads, the opening vouchers' sums beside the year's.
        [] {
            // A comparison counts as 1 or 0 in this SQL, so SUM(FISTUR = 10) is a number of lines.
            auto q = benchDatabase().exec(
                QStringLiteral(
                    "SELECT ANAHESAPKODU, SUM(BORC), SUM(ALACAK), COUNT(*), SUM(IF(FISTUR = 10, BORC, 0)), "
                    "SUM(IF(FISTUR = 10, ALACAK, 0)), SUM(FISTUR = 10) FROM muhasebefisdetay WHERE SIRKOD = "
                    "? "
                    "AND BOLUM BETWEEN 0 AND 999999999 "
                    "AND ISYERI BETWEEN 0 AND 999999999 AND DONEM = 1 AND DONEMKODU = 1 AND YIL BETWEEN 2026 "
                    "AND "
                    "2026 AND (FISTUR = 10 OR AY BETWEEN 1 AND 12) GROUP BY ANAHESAPKODU"),
                {benchCompany()});
            int rows = 0;
            while (q.next()) ++rows;
            // Currency is not part of this grouping, so the limit is one row an account, half that
            // of the trial balance.
            if (rows == 0 || rows > kMainAccounts)
                throw std::runtime_error("the floor read " + std::to_string(rows) + " rows");
        });
    struct Run {
        int next = 0;
        accounting::VoucherSave pending;
    };
    // Both lambdas hold a copy of the pointer, which keeps the state alive after
    // registerBenchmarks returns. The preparing one raises next before it builds, so the first
    // voucher is number 1 and no number comes twice in a run.
    auto run = std::make_shared<Run>();
    addWork(
        {"journal voucher save, 50 lines on three-level codes", sizeLabel(), 100}, seed,
        [run] {
            const accounting::SaveOutcome saved = accounting::saveVoucher(benchDatabase(), run->pending);
            // A refused voucher ends the work with its message, so that a quick refusal is not
            // measured as a save.
            if (!saved.saved)
                throw std::runtime_error("the voucher was refused: " + saved.message.toStdString());
        },
        [run] { run->pending = fiftyLines(++run->next); });
}

}  // namespace zitra::bench
