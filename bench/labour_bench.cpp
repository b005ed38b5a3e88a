// The field-labour documents and reports at their sizes: a time sheet of 200 workers saved as its window
// saves it, and the monthly labour report over 500 workers and 15,000 time-sheet lines.
#include <QDate>
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/family/command_result.h"
#include "documents/family/slip_save.h"
#include "labour/labour_reports.h"
#include "labour/time_sheet.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Must stay at least as large as sheetWorkers(), because the benched sheet takes its workers from
// the seeded ones: 200 of 500, or 10 of 20 in a smoke run.
int workerCount() {
    return smokeMode() ? 20 : 500;
}

// A multiple of workerCount() in both modes, so the modulo in the seed gives every worker equally
// many lines: 15,000 / 500 = 30, or 300 / 20 = 15.
int storedLineCount() {
    return smokeMode() ? 300 : 15000;
}

int sheetWorkers() {
    return smokeMode() ? 10 : 200;
}

// Groups digits the English way whatever the machine's locale, so 15000 reads 15,000 in the
// labels.
QString english(int number) {
    return QLocale(QLocale::English).toString(number);
}

// The workers with their wages, a wage card, and a month of stored time-sheet lines spread over them.
void seedLabourDatabase() {
    // Static, so the setups of both benchmarks pass through the same guard; the inserts below are
    // plain and would add their rows again if run twice.
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        db.exec(QStringLiteral(
                    "INSERT INTO yevmiye (SIRKOD, KODU, ADI, SFIYAT1, SFIYAT1TEMP, BARKODU) VALUES (?, "
                    "'1', 'GÜNLÜK İŞ', 700, 90, 1)"),
                {benchCompany()});
        // seq starts at 1, so worker codes run from 1001 to 1000 + workerCount(). The stored lines
        // and the benched sheet both rely on that range.
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DEVREDENBORC, DEVREDENALACAK, "
                               "HESAPTURADI, DURUMU) SELECT ?, 1000 + seq, CONCAT('İŞÇİ ', seq), 800, 100, "
                               "'PERSONEL', 'Aktif' FROM seq_1_to_%1")
                    .arg(workerCount()),
                {benchCompany()});
        // Lines of 30 days, one sheet per day, each worker's line on the day of its number.
        db.exec(QStringLiteral(
                    "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, OZELKODU, FIRKOD, FIRMAADI, "
                    "MALKODU, FISTAR, IRSNO, MIKTAR, PARCASAYIS, FIYATI, ALISFIYATI, TUTAR) SELECT ?, "
                    "350, 1 + (seq % 30), 1 + seq, 1 + seq, 1000 + 1 + (seq % %1), CONCAT('İŞÇİ ', 1 + "
                    "(seq % %1)), '1', DATE_ADD('2026-03-01', INTERVAL (seq % 30) DAY), 1 + (seq % 30), "
                    "1, seq % 3, 800, 100, 800 + 100 * (seq % 3) FROM seq_0_to_%2")
                    .arg(workerCount())
                    .arg(storedLineCount() - 1),
                {benchCompany()});
        // The slip heads are derived from the lines, so this has to follow their insert. Number
        // and date of a line both come from seq % 30, hence all lines of one FISNO share a date
        // and MIN(FISTAR) just picks it: seq 31 falls on slip 2, dated 2 March, for worker 1032.
        db.exec(QStringLiteral(
                    "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKODTEMP) SELECT SIRKOD, "
                    "FISTUR, FISNO, FISNO, MIN(FISTAR), 1 FROM stkdet WHERE SIRKOD = ? AND FISTUR = 350 "
                    "GROUP BY SIRKOD, FISTUR, FISNO"),
                {benchCompany()});
        // Refreshes the table statistics after the bulk inserts, so the optimizer plans for the
        // loaded sizes.
        for (const char* table : {"stkdet", "stkfis", "firma"})
            db.exec(QStringLiteral("ANALYZE TABLE `%1`").arg(QString::fromLatin1(table)));
    });
}

documents::EditorLogin benchLogin() {
    return {benchCompany(), "1", "TL", QDate(2026, 3, 31), "BENCH", "A", "BENCH A.Ş.", 1, 1};
}

void addTimeSheetSave() {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<labour::TimeSheetEditor> sheet;
    };
    // Shared ownership lets the preparing and the timed lambda work on the same sheet after this
    // function has returned.
    auto run = std::make_shared<Run>();
    // Built at registration, so smokeMode() must already be settled by then or the label and the
    // seeded sizes would differ.
    const std::string size = english(sheetWorkers()).toStdString() + " workers; " +
                             english(storedLineCount()).toStdString() + " stored lines";
    addWork(
        {"labour time sheet save", size, 20, true}, [](benchmark::State&) { seedLabourDatabase(); },
        [run] {
            const documents::CommandServices services{run->prompter,
                                                      QDateTime(QDate(2026, 3, 31), QTime(12, 0)),
                                                      [](const QString&) { return true; },
                                                      {}};
            // Relies on the preparing step having filled run->sheet. The result is checked so that
            // a refused save cannot pass as a fast one.
            const documents::CommandResult result = documents::slipSave(*run->sheet, services);
            if (!result.done())
                throw std::runtime_error("the sheet was not saved: " + result.message.toStdString());
        },
        [run] {
            // Untimed: a new sheet with every worker brought in and typed as the window leaves it.
            if (run->sheet)
                run->sheet->close();
            // The assignment destroys the old editor only after the new one is built, which is why
            // the old one is closed explicitly first.
            run->sheet = std::make_unique<labour::TimeSheetEditor>(benchDatabase(), benchLogin());
            run->sheet->slipNew();
            run->sheet->header().set("FISTAR", QDate(2026, 3, 31));
            run->sheet->header().set("FATNO", 1.0);
            for (int i = 0; i < sheetWorkers(); ++i) {
                const int row = run->sheet->appendLine();
                // Codes run from 1001 for the first row to 1200 for the 200th, matching the seeded
                // workers. The code has to be set before the lookup on the next line, which works
                // on that cell.
                run->sheet->lines()[std::size_t(row)].set("FIRKOD", 1001.0 + i);
                run->sheet->lineLookupCell(row, QStringLiteral("FIRKOD"));
            }
        });
}

void addLabourReport() {
    const std::string size = english(workerCount()).toStdString() + " workers, " +
                             english(storedLineCount()).toStdString() + " lines";
    addWork(
        {"labour monthly report", size, 20, true}, [](benchmark::State&) { seedLabourDatabase(); },
        [] {
            labour::LabourFilter filter;
            filter.company = benchCompany();
            // Covers the 30 days the seed spreads its lines over. The benched sheet is dated 31
            // March, just outside the range.
            filter.from = QDate(2026, 3, 1);
            filter.to = QDate(2026, 3, 30);
            const auto rows = labour::labourReport(benchDatabase(), filter);
            // Every seeded worker has lines within the period, so one row per worker is expected.
            if (int(rows.size()) != workerCount())
                throw std::runtime_error("the report lost workers");
        });
}

}  // namespace

void registerBenchmarks() {
    addTimeSheetSave();
    addLabourReport();
}

}  // namespace zitra::bench
