// The stock-card totals rebuild of 100,000 cards over a million stock-document lines and 100,000 open
// dispatch-note lines, beside the bare grouped UPDATE ... JOIN that writes the same totals in one statement,
// and the costing run spreading a calendar's overheads over 50,000 open production receipt lines.
// (A save waiting for the rebuild is in costing_waiting_save_bench.cpp.)
#include <QLocale>
#include <stdexcept>

#include "costing_bench.h"
#include "db/database.h"
#include "planning/costing_run.h"
#include "stock/card_totals_rebuild.h"
#include "support/bench_context.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

int rebuildCards() {
    return smokeMode() ? 200 : 100000;
}

namespace {

int rebuildLines() {
    return smokeMode() ? 2000 : 1000000;
}
int rebuildNotes() {
    return smokeMode() ? 200 : 100000;
}
int openReceiptLines() {
    return smokeMode() ? 500 : 50000;
}

}  // namespace

std::string rebuildSize() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cards, %2 + %3 lines")
        .arg(english.toString(rebuildCards()), english.toString(rebuildLines()),
             english.toString(rebuildNotes()))
        .toStdString();
}

namespace {

const QString kRebuildCode = QStringLiteral("CONCAT('R', LPAD(1 + seq MOD %1, 6, '0'))");

void seedRebuild() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    insertInChunks(db, company, rebuildCards(),
                   QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, DONEM, DONEMKODU) "
                                  "SELECT ?, CONCAT('R', LPAD(seq, 6, '0')), 'KALEM', 'KG', 1, 1 "
                                  "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    insertInChunks(
        db, company, rebuildLines(),
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, "
                       "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, DOVIZTUTAR, TIP, DONEM, DONEMKODU) "
                       "SELECT ?, ELT(1 + seq MOD 8, 10, 11, 20, 21, 200, 224, 225, 232), 20000000 + seq, 1, "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 1 + seq MOD 9, "
                       "IF(seq MOD 5 = 0, 12, 1), 10 + seq MOD 90, seq MOD 7, 'Malzeme', 1, 1 "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    insertInChunks(
        db, company, rebuildNotes(),
        QStringLiteral(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSTAR, MALKODU, MALADI, MIKTAR, "
            "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, FATNO, TIP, DONEM, DONEMKODU) "
            "SELECT ?, ELT(1 + seq MOD 4, 220, 221, 222, 223), 20000000 + seq, 1, "
            "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 2, 1, 20, 0, 'Malzeme', "
            "1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    expectCount(db, QStringLiteral("rebuild cards"),
                QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ? AND KODU LIKE 'R%'"), {company},
                rebuildCards());
    db.execStatic(QStringLiteral("ANALYZE TABLE stkdet, irsstkdet, stok"));
}

}  // namespace

void setUpRebuild(benchmark::State&) {
    static SeedOnce once;
    once.run(seedRebuild);
}

namespace {

// The floor: every card's quantities and values from one grouped read of each line table, written by one
// UPDATE ... JOIN with no lock taken beforehand and no batches.
void bareRebuild() {
    const QString sums = QStringLiteral(
        "SELECT MALKODU, SUM(IF(FISTUR IN (10, 21, 200, 224, 232), MIKTAR * BIRIMMIKTARTEMP, 0)) AS GQ, "
        "SUM(IF(FISTUR IN (10, 21, 200, 224, 232), KDVSIZISKDUSTUTAR, 0)) AS GV, "
        "SUM(IF(FISTUR IN (11, 20, 225), MIKTAR * BIRIMMIKTARTEMP, 0)) AS CQ, "
        "SUM(IF(FISTUR IN (11, 20, 225), KDVSIZISKDUSTUTAR, 0)) AS CV FROM stkdet WHERE SIRKOD = ? "
        "GROUP BY MALKODU UNION ALL SELECT MALKODU, SUM(IF(FISTUR IN (220, 223), MIKTAR, 0)), "
        "SUM(IF(FISTUR IN (220, 223), KDVSIZISKDUSTUTAR, 0)), SUM(IF(FISTUR IN (221, 222), MIKTAR, 0)), "
        "SUM(IF(FISTUR IN (221, 222), KDVSIZISKDUSTUTAR, 0)) FROM irsstkdet WHERE SIRKOD = ? AND FATNO = 0 "
        "GROUP BY MALKODU");
    benchDatabase().exec(
        QStringLiteral(
            "UPDATE stok s JOIN (SELECT MALKODU, SUM(GQ) AS GQ, SUM(GV) AS GV, SUM(CQ) AS CQ, "
            "SUM(CV) AS CV FROM (%1) u GROUP BY MALKODU) t ON t.MALKODU = s.KODU SET s.GIRMIK = t.GQ, "
            "s.CIKMIK = t.CQ, s.GIRISLERINTUTARI = t.GV, s.CIKISLARINTUTARI = t.CV, "
            "s.MEVCUT = t.GQ - t.CQ WHERE s.SIRKOD = ?")
            .arg(sums),
        {benchCompany(), benchCompany(), benchCompany()});
}

// A calendar of March with its overheads and 50,000 open production receipt lines in 5,000 receipts; each
// iteration opens them again untimed.
void seedCosting() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    db.exec(
        QStringLiteral("INSERT INTO maliyettakvimi (SIRKOD, KODU, DONEM, DONEMKODU, ADI, BASLANGICTARIHI, "
                       "BITISTARIHI) VALUES (?, 1, 1, 1, 'MART', '2025-03-01', '2025-03-31')"),
        {company});
    insertInChunks(
        db, company, openReceiptLines() / 10,
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, DONEM, DONEMKODU) "
                       "SELECT ?, 232, 30000000 + seq, DATE_ADD('2025-03-01', INTERVAL seq MOD 31 DAY), "
                       "1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    insertInChunks(
        db, company, openReceiptLines(),
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, "
            "BIRIMMIKTARTEMP, FIYATI, TUTAR, KDVSIZISKDUSTUTAR, KARTTUTAR, KAYIT, TIP, DONEM, "
            "DONEMKODU) SELECT ?, 232, 30000000 + 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, "
            "DATE_ADD('2025-03-01', INTERVAL (1 + (seq - 1) DIV 10) MOD 31 DAY), %1, 'MAMUL', 4, 1, "
            "2.5, 10, 10, 10, 0, 'Malzeme', 1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    insertInChunks(
        db, company, 20,
        QStringLiteral("INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, "
                       "GENELGIDERKODU, TUTAR, BASLANGICTARIHI, BITISTARIHI, ISARET) SELECT ?, 1 + seq "
                       "MOD 4, 1, 1, seq, 1, 1000, '2025-03-01', '2025-03-31', 0 "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
}

void setUpCosting(benchmark::State& state) {
    setUpRebuild(state);
    static SeedOnce once;
    once.run(seedCosting);
}

void reopenCosting() {
    db::Database& db = benchDatabase();
    db.exec(QStringLiteral("UPDATE stkdet SET KAYIT = 0, FIYATI = 2.5, TUTAR = 10, KDVSIZISKDUSTUTAR = 10, "
                           "KARTTUTAR = 10 WHERE SIRKOD = ? AND FISTUR = 232 AND FISNO > 30000000"),
            {benchCompany()});
    db.exec(QStringLiteral("UPDATE maliyettakivimidetay SET ISARET = 0 WHERE SIRKOD = ?"), {benchCompany()});
}

}  // namespace

void registerBenchmarks() {
    addWork({"stock-card totals rebuild", rebuildSize(), 5}, setUpRebuild, [] {
        if (stock::rebuildCardTotals(benchDatabase(), {benchCompany(), 1, 1}).cards < rebuildCards())
            throw std::runtime_error("the rebuild missed cards");
    });
    addWork({"stock-card totals: bare grouped UPDATE ... JOIN", rebuildSize(), 5}, setUpRebuild, bareRebuild);
    addPartlyTimedWork(
        {"costing run over open receipt lines", std::to_string(openReceiptLines()) + " lines", 5},
        setUpCosting, [](PartTimer& timer) {
            reopenCosting();
            timer.time([] {
                // The run without its rebuild, which is timed above.
                const auto outcome =
                    planning::spreadOverheads(benchDatabase(), {benchCompany(), 1, 1}, QStringLiteral("1"));
                if (outcome.refusal || outcome.linesCosted != openReceiptLines())
                    throw std::runtime_error("the costing run costed other lines");
            });
        });
    registerWaitingSave();
}

}  // namespace zitra::bench
