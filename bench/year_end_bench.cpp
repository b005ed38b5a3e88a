// The year-end program's steps on a year of stock lines, ledger rows, cheques and notes: the new year's
// database (the untouched copy and the copy without the year's documents, as one press of the button makes
// them), then each carry-over into it, timed apart.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "db/database_copy.h"
#include "db/server_databases.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"
#include "testing/test_database.h"
#include "tools/year-end/account_carry_over.h"
#include "tools/year-end/new_year_database.h"
#include "tools/year-end/paper_carry_over.h"
#include "tools/year-end/stock_carry_over.h"
#include "tools/year-end/year_end_names.h"

namespace zitra::bench {

namespace {

// A year no test uses, so the new year's databases of a run meet nobody else's.
constexpr int kYear = 2951;
// Passed alike to the seeding of groups, cards and movement lines, so that all three agree on how
// many groups there are.
constexpr int kGroups = 10;
// The warehouse rows and the MOD that spreads the lines both use this count: codes run from 0 to
// 4.
constexpr int kWarehouses = 5;  // the central one (0) and four others
const char* const kPaperTables[] = {"firmasenetdetay", "firmacekdetay", "musterisenetdetay",
                                    "mustericekdetay"};

// Like the other sizes below, read from the smoke mode at each call, so the mode has to be settled
// before anything is labelled or seeded.
int stockLines() {
    return smokeMode() ? 2000 : 200000;
}
int cards() {
    return smokeMode() ? 100 : 10000;
}
int ledgerRows() {
    return smokeMode() ? 1000 : 100000;
}
int accounts() {
    return smokeMode() ? 50 : 2000;
}
// The total over four tables, each taking a quarter: 1250 rows each in a full run, 10 in a smoke
// run. A total that four does not divide would seed fewer papers than the label says.
int papers() {
    return smokeMode() ? 40 : 5000;
}

// The fixed English locale keeps the label the same on every machine: "200,000 stock lines,
// 100,000 ledger rows, 5,000 papers" for a full run.
std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 stock lines, %2 ledger rows, %3 papers")
        .arg(english.toString(stockLines()), english.toString(ledgerRows()), english.toString(papers()))
        .toStdString();
}

// The new year is copied from the test database, so the private server's settings are pointed at
// it here.
db::ConnectionSettings connection() {
    db::ConnectionSettings settings = testing::privateServer();
    settings.database = testing::testDatabaseName();
    return settings;
}

// Removes both databases of the new year, each under its final and its loading name. Databases
// that do not exist are passed over, so it can run before the first seeding, around the timed runs
// and at the very end.
void dropYear() {
    db::Database& db = benchDatabase();
    for (const QString& name : {year_end::newYearDatabaseName(kYear), year_end::untouchedCopyName(kYear),
                                db::loadingDatabaseName(year_end::newYearDatabaseName(kYear)),
                                db::loadingDatabaseName(year_end::untouchedCopyName(kYear))})
        db::dropDatabaseIfExists(db, name.toLower());
}

// The ending year: cards with stock on hand, their lines spread over five warehouses, accounts with their
// ledger rows, and cheques and notes of the four kinds, four in five of them still in portfolio.
void seedYear() {
    // The order matters: the cards must exist before their stock is set, and the movement lines
    // before their warehouse is. The row counts are checked last, so a short insert stops the
    // benchmark instead of giving a flattering time.
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    seedGroups(db, company, kGroups);
    seedStockCards(db, company, cards(), kGroups);
    // The digits after the code's first character decide the stock: a code ending in 123 gets 1 +
    // 123 MOD 50 = 24. The result lies between 1 and 50, so no card is left without stock.
    db.exec(QStringLiteral("UPDATE stok SET MEVCUT = 1 + CAST(SUBSTRING(KODU, 2) AS UNSIGNED) MOD 50 "
                           "WHERE SIRKOD = ?"),
            {company});
    // Selects from a MariaDB sequence table, whose name holds its last value; hence the count goes
    // in as text and not as a parameter.
    db.exec(
        QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) SELECT ?, seq - 1, CONCAT('DEPO ', seq - 1) "
                       "FROM seq_1_to_%1")
            .arg(kWarehouses),
        {company});
    seedMovementLines(db, company, stockLines(), cards(), kGroups);
    // The lines of one document share a warehouse, since they share FISNO: document 7 goes to 7
    // MOD 5 = 2. Documents of FISTUR 15 go by line number instead, so their lines fall into
    // different warehouses.
    db.exec(
        QStringLiteral("UPDATE stkdet SET DEPOKODU = IF(FISTUR = 15, SIRA, FISNO) MOD %1 WHERE SIRKOD = ?")
            .arg(kWarehouses),
        {company});

    // The company fills the first placeholder; `{total}` and the two bounds of `seq` are left for
    // insertInChunks. The codes run from 1 to accounts() without gaps, which the ledger and paper
    // rows below rely on.
    insertInChunks(
        db, company, accounts(),
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) SELECT ?, seq, "
                       "CONCAT('CARİ ', seq), 'Aktif' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    // Every third row is a credit, the others debits. Row 3 belongs to account 3, is dated
    // 2024-01-04 and credits 123; row 1 debits 101.25. The single `arg` fills both places of `%1`,
    // so the code and the name of a row stay together.
    insertInChunks(
        db, company, ledgerRows(),
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, FISNO, BORC, "
                       "ALACAK, FIRMAADI) SELECT ?, 1 + (seq - 1) MOD %1, "
                       "'2024-01-01' + INTERVAL (seq MOD 365) DAY, IF(seq MOD 3 = 0, '22', '20'), "
                       "seq, IF(seq MOD 3 = 0, 0, 100 + seq MOD 900 + 0.25), "
                       "IF(seq MOD 3 = 0, 120 + seq MOD 700, 0), CONCAT('CARİ ', 1 + (seq - 1) MOD %1) "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(accounts()));
    for (const char* table : kPaperTables)
        insertInChunks(
            db, company, papers() / 4,
            QStringLiteral("INSERT INTO `%1` (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FISTAR, FIRKOD, FIRADI, "
                           "TUTAR, TIP, VADETARIHI, DOVIZTUTAR) SELECT ?, 27, 1 + (seq - 1) DIV 10, 1, "
                           "1 + (seq - 1) MOD 10, '2024-06-01' + INTERVAL (seq MOD 180) DAY, 1 + seq MOD %2, "
                           "'CARİ', 500 + seq MOD 1000, IF(seq MOD 5 = 0, 'T', 'B'), "
                           "'2025-01-01' + INTERVAL (seq MOD 180) DAY, 0 "
                           "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(QString::fromLatin1(table))
                .arg(accounts()));

    // Counts what the database really holds against what was asked for, since the timings mean
    // little on fewer rows than the label names.
    expectCount(db, QStringLiteral("ledger rows"),
                QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ?"), {company}, ledgerRows());
    for (const char* table : kPaperTables)
        expectCount(
            db, QString::fromLatin1(table),
            QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE SIRKOD = ?").arg(QString::fromLatin1(table)),
            {company}, papers() / 4);
    // Refreshes the optimizer's statistics after the bulk inserts, so that the timed queries are
    // planned for the tables as they now are.
    db.exec(QStringLiteral("ANALYZE TABLE stok, stkdet, carihareket"));
}

// Each benchmark names this as its preparation or calls it from there; the static guard lets the
// first one seed and the others share the result. Databases of an earlier run under the same names
// go first.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        dropYear();
        atBenchmarksEnd(dropYear);
        seedYear();
    });
}

year_end::StepResult newYear() {
    return year_end::createNewYearDatabase(benchDatabase(), connection(), testing::testDatabaseName(), kYear,
                                           {});
}

// The carry-overs work on a new year's database made once (the database copy leaves its last one).
year_end::YearDatabases newYearMade() {
    // An existing new year is reused. Only when the check finds none is one made, and then the
    // check is repeated, because the names of the two databases come from the check and not from
    // the step that creates them.
    year_end::NewYearCheck check =
        year_end::checkNewYear(benchDatabase(), testing::testDatabaseName(), kYear);
    if (check.outcome == year_end::NewYearCheck::Outcome::NoNewDatabase) {
        const year_end::StepResult made = newYear();
        if (made.refused)
            throw std::runtime_error("the new year was refused: " + made.message.toStdString());
        check = year_end::checkNewYear(benchDatabase(), testing::testDatabaseName(), kYear);
    }
    if (!check.databases)
        throw std::runtime_error("no new year: " + check.refusal.toStdString());
    return *check.databases;
}

// The dates are fixed in the new year, 1 and 2 January, so the work does not depend on the day the
// benchmark runs.
year_end::CarryOverRequest request() {
    year_end::CarryOverRequest r;
    r.company = benchCompany();
    r.year = kYear;
    r.today = QDate(kYear, 1, 2);
    r.yearStart = QDate(kYear, 1, 1);
    return r;
}

// Each carry-over is timed on a new year without its own slips, as at the first press.
void removeCarried(const year_end::YearDatabases& dbs, const QStringList& tables) {
    // A table name cannot be a bound parameter, so the new year's name for it goes into the text;
    // the company is bound.
    for (const QString& table : tables)
        benchDatabase().exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ?").arg(dbs.nextTable(table)),
                             {benchCompany()});
}

using CarryOver = year_end::StepResult (*)(db::Database&, const year_end::YearDatabases&,
                                           const year_end::CarryOverRequest&, const year_end::StepProgress&);

// The database names are known only once the preparation has run, while the three functions are
// made now. They share one object through the pointer, which also keeps it alive after this method
// returns; the preparation fills it before the step reads it.
void addCarryOver(const char* name, CarryOver step, const QStringList& carriedTables) {
    auto dbs = std::make_shared<year_end::YearDatabases>();
    addWork(
        {name, sizeLabel(), 5},
        [dbs](benchmark::State& state) {
            // The new year is a copy of the ending one, so the ending year must be seeded before
            // the copy is made.
            seed(state);
            *dbs = newYearMade();
        },
        [dbs, step] {
            // A refusal or a warning ends the benchmark with its text: a step that left out part
            // of its work would otherwise be counted as a fast one.
            const year_end::StepResult result = step(benchDatabase(), *dbs, request(), {});
            if (result.refused || !result.warnings.isEmpty())
                throw std::runtime_error(
                    "the carry-over ended with: " +
                    (result.warnings + QStringList{result.message}).join('\n').toStdString());
        },
        [dbs, carriedTables] { removeCarried(*dbs, carriedTables); });
}

}  // namespace

void registerBenchmarks() {
    // Seeding is the untimed preparation here; dropYear clears the copies, since each timed run
    // has to create them anew.
    addWork(
        {"year-end new database (two copies)", sizeLabel(), 3}, seed,
        [] {
            const year_end::StepResult result = newYear();
            if (result.refused || !result.warnings.isEmpty())
                throw std::runtime_error("the new year ended with: " + result.message.toStdString());
        },
        dropYear);
    // The tables listed are those emptied of the company's rows in the new year, and so must cover
    // what the step writes.
    addCarryOver("year-end stock carry-over", year_end::carryOverStock, {"stkfis", "stkdet"});
    addCarryOver("year-end account carry-over", year_end::carryOverAccounts,
                 {"cariacilisana", "cariacilisdetay"});
    // The cheque and note carry-over replaces its own documents: nothing to remove between runs.
    addCarryOver("year-end cheque and note carry-over", year_end::carryOverPapers, {});
}

}  // namespace zitra::bench
