// The loading slip's batch call and batch summary among 1,000,000 pallet weighings, and the save of a
// three-pallet slip of 33 rows (99 pallets) as its window saves it.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/family/slip_save.h"
#include "loading/pallet_markers.h"
#include "loading/slip_document.h"
#include "loading/slip_member.h"
#include "loading/slip_store.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using loading::SlipDocument;
using loading::SlipRow;

// Has to be divisible by the three pallets of a row, as newSlip() checks for 99 / 3 = 33 rows.
constexpr int kSlipPallets = 99;
constexpr int kBuyers = 200;
// The seed's SQL spells this batch name out as a literal, so a change here must be made there too.
const QString kBatch = QStringLiteral("BENCH");

// Must exceed kSlipPallets, since the bench batch is cut from the end of this range: pallets
// 999,902 to 1,000,000, or 1,902 to 2,000 in a smoke run.
int palletCount() {
    return smokeMode() ? 2000 : 1000000;
}

std::string sizeLabel() {
    return QStringLiteral("%1 pallets of the batch; %2 pallet rows")
        .arg(kSlipPallets)
        .arg(QLocale(QLocale::English).toString(palletCount()))
        .toStdString();
}

// The buyer, batch name and dates have to agree with the seed. Seeded entry dates run from 1
// January to 26 December 2026 (day offsets 0 to 359), so the range leaves out no pallet of the
// batch.
loading::PalletSelection batch() {
    return {benchCompany(), 1, kBatch, QDate(2026, 1, 1), QDate(2026, 12, 31), 0};
}

void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        // The cards carry the goods and crate codes, M01 and K1, that the pallet rows below refer
        // to.
        db.exec(QStringLiteral(
                    "INSERT INTO stok (SIRKOD, KODU, ADI, NETAGIRLIK) VALUES (?, 'M01', 'PORTAKAL', 0), "
                    "(?, 'K1', 'KASA', 0.8)"),
                {benchCompany(), benchCompany()});
        // The two placeholders of BETWEEN take the bounds of a chunk, while {total} is the full
        // count.
        insertInChunks(
            db, benchCompany(), kBuyers,
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) SELECT ?, seq, "
                           "CONCAT('ALICI ', seq), 'TL', 'Aktif' FROM seq_1_to_{total} WHERE seq BETWEEN ? "
                           "AND ?"));
        // Packed pallets of many buyers and batches over the year; the bench batch is the buyer 1's last 99.
        insertInChunks(
            db, benchCompany(), palletCount(),
            QStringLiteral("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, PARTNO, "
                           "PALETNO, BARKODU, MALKODU, MALADI, KMALKODU, KMALADI, KASADARA, ADET, PMALKODU, "
                           "PMALADI, PALETDARA, BURUT, DARA, NET, FIRKOD, YUKLEMEFISNO) SELECT ?, 20, seq, "
                           "'2026-01-01' + INTERVAL (seq MOD 360) DAY, IF(seq > {total} - %1, 'BENCH', "
                           "CONCAT('P', seq DIV 200)), seq, CONCAT('27M01S', seq), 'M01', 'PORTAKAL', 'K1', "
                           "'KASA', 0.8, 48, 'P1', 'PALET', 22, 800, 60.4, 739.6, IF(seq > {total} - %1, 1, "
                           "1 + seq MOD %2), 0 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kSlipPallets)
                .arg(kBuyers));
        // Checks the chunked insert as a whole: a gap or an overlap between chunks would change
        // the count and make the timings meaningless.
        expectCount(db, QStringLiteral("pallets"),
                    QStringLiteral("SELECT COUNT(*) FROM kantargirispalet WHERE SIRKOD = ?"),
                    {benchCompany()}, palletCount());
        // Confirms that the condition seq > {total} - 99 marked exactly the pallets that the slip
        // and the batch call expect.
        expectCount(
            db, QStringLiteral("batch pallets"),
            QStringLiteral("SELECT COUNT(*) FROM kantargirispalet WHERE SIRKOD = ? AND PARTNO = 'BENCH'"),
            {benchCompany()}, kSlipPallets);
        // Comes after the load so that the optimizer's statistics describe the full table.
        db.exec(QStringLiteral("ANALYZE TABLE kantargirispalet"));
    });
}

// A new slip of the batch as the user leaves it before "Kaydet": 33 rows, summed and priced.
SlipDocument newSlip() {
    // Reads the batch from the database, so its pallets must be free when this is called;
    // otherwise the row check at the end throws.
    db::Database& db = benchDatabase();
    SlipDocument slip;
    slip.perRow = 3;
    slip.header = {{"SIRKOD", benchCompany()},
                   {"FISNO", loading::nextSlipNumber(db, benchCompany())},
                   {"TARIH", QDate(2026, 12, 31)},
                   {"PARTINO", kBatch},
                   {"FIRKOD", 1.0},
                   {"FIRMAADI", "ALICI 1"},
                   {"DOVIZTURU", "TL"},
                   {"NAKLIYECI", "NAKLİYE"},
                   {"PLAKA", "07 B 1"},
                   {"SOFOR", "ŞOFÖR"},
                   {"SOFORTELEFON", "0532"}};
    // One counter numbers both the pallet rows and the summary rows, so SIRA goes on without a
    // break: 1 to 33 for the pallets, then 34 for the single summary row.
    double line = 0;
    // The callback supplies each new row with its number already set. The 3 must equal slip.perRow
    // above.
    loading::layOutPallets(slip.rows, loading::batchPallets(db, batch()), 3, [&] {
        return SlipRow{{"SIRA", ++line}};
    });
    slip.summary = loading::batchSummary(db, batch(), false);
    for (SlipRow& entry : slip.summary) {
        entry.insert("SIRA", ++line);
        entry.insert("SATISFIYATI", 2.5);
    }
    // Stops the benchmark from timing a smaller slip than its label promises, for instance when
    // pallets are still marked by an earlier save.
    if (slip.rows.size() != kSlipPallets / 3)
        throw std::runtime_error("the batch did not give 33 rows");
    return slip;
}

void addReads() {
    addWork(
        {"loading slip batch call", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [] {
            // A wrong count throws, so a call that misses pallets is not reported as a quick one.
            if (loading::batchPallets(benchDatabase(), batch()).size() != kSlipPallets)
                throw std::runtime_error("the batch call found another number of pallets");
        });
    addWork(
        {"loading slip batch summary", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [] {
            // The 99 pallets are seeded with the same goods, crate, pallet type and weights, so
            // they sum up into one row.
            if (loading::batchSummary(benchDatabase(), batch(), false).size() != 1)
                throw std::runtime_error("the batch summary is not one row");
        });
}

// The same slip in the family member's editor, as its window hands it over.
std::unique_ptr<loading::SlipEditor> newMemberSlip() {
    // Builds the slip as plain data first, then copies it into an editor, so the editor sees
    // header, rows and summary in that order.
    const SlipDocument slip = newSlip();
    documents::EditorLogin login{benchCompany(), QStringLiteral("1"), QStringLiteral("TL"),
                                 QDate(2026, 12, 31), QStringLiteral("BENCH")};
    // The 3 is the same number of pallets a row that newSlip() laid out.
    auto editor = std::make_unique<loading::SlipEditor>(benchDatabase(), login, 3);
    editor->slipNew();
    // FISNO and SIRKOD are skipped so that the editor keeps its own values for them after
    // slipNew(); the remaining header fields are copied over.
    for (auto it = slip.header.cbegin(); it != slip.header.cend(); ++it)
        if (it.key() != QLatin1String("FISNO") && it.key() != QLatin1String("SIRKOD"))
            editor->header().set(it.key(), it.value());
    for (const SlipRow& values : slip.rows) {
        const int row = editor->appendLine();
        // The values go in before mirrorLineSync(), which is called on the filled row.
        editor->lines()[std::size_t(row)].copyFrom(values);
        editor->mirrorLineSync(row);
    }
    for (const SlipRow& values : slip.summary) {
        // A summary row starts from the editor's own blank line and is then overlaid with the
        // values, so fields missing from the values keep what the editor gave them.
        documents::DocRow entry = editor->newExtraLine(0);
        entry.copyFrom(values);
        editor->summary().push_back(entry);
    }
    return editor;
}

void addSave() {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<loading::SlipEditor> slip;
        // Builds fresh services around this Run's prompter for each save. The clock is fixed at
        // 10:00 on the slip's date, so no save depends on the real time, and the callback answers
        // false to whatever it is given.
        documents::CommandServices services() {
            return {prompter, QDateTime(QDate(2026, 12, 31), QTime(10, 0)),
                    [](const QString&) { return false; }};
        }
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"loading slip save, three pallets a row",
         QStringLiteral("33 rows, %1").arg(QString::fromStdString(sizeLabel())).toStdString(), 20, true},
        [](benchmark::State&) {
            // Seeding comes first because the update below needs the pallet rows to exist.
            seed();
            // The slips the benchmarks before saved give the batch back.
            benchDatabase().exec(
                QStringLiteral(
                    "UPDATE kantargirispalet SET YUKLEMEFISNO = 0 WHERE SIRKOD = ? AND PARTNO = ?"),
                {benchCompany(), kBatch});
        },
        [run] {
            // Needs the slip made by the preparing step; a slip is saved once and then replaced.
            const documents::CommandResult result = documents::slipSave(*run->slip, run->services());
            if (!result.done())
                throw std::runtime_error("the slip was not saved: " + result.message.toStdString());
        },
        [run] {
            // The slip saved by the run before gives its pallets back first, untimed.
            if (run->slip) {
                // A slip that was never saved has marked no pallets, so it is skipped. The number
                // is read from the header before the editor is closed.
                if (run->slip->savedOnce())
                    loading::unmarkPallets(benchDatabase(), benchCompany(), run->slip->header().num("FISNO"));
                run->slip->close();
            }
            // Has to follow the unmarking, because newSlip() calls the batch again and needs its
            // 99 pallets back.
            run->slip = newMemberSlip();
        });
}

}  // namespace

// The reads are registered ahead of the save, which marks the batch's pallets; the steps that free
// them again belong to the save benchmark alone.
void registerBenchmarks() {
    addReads();
    addSave();
}

}  // namespace zitra::bench
