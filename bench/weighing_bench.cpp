// The packed-fruit weighing report listing one day of 2,000 pallets among 1,000,000, and a shop-scale file of
// 10,000 items against writing the same bytes with no formatting.
#include <QLocale>
#include <QTemporaryDir>
#include <stdexcept>

#include "files/whole_file.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"
#include "weighing/pallet_windows.h"
#include "weighing/scale_file.h"

namespace zitra::bench {

namespace {

// Both pallet counts are multiples of this, so every day gets the same number: 2,000 in a full
// run, 10 in a smoke run.
constexpr int kDays = 500;
const QDate kFirstDay(2025, 1, 1);

int palletCount() {
    return smokeMode() ? 5000 : 1000000;
}

int scaleItemCount() {
    return smokeMode() ? 100 : 10000;
}

// The guard is static, so every call shares the same one. It must run before a PackedReport is
// built, because the constructor counts the seeded rows.
void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        // Packed and raw pallets spread evenly over the days: each day holds a 500th of them.
        insertInChunks(
            db, benchCompany(), palletCount(),
            QStringLiteral(
                "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, PARTNO, PALETNO, "
                "BARKODU, MALKODU, MALADI, ADET, PALETDARA, KASADARA, BURUT, DARA, NET, FIRKOD, UFIRKOD, "
                "SATICIKODU, YUKLEMEFISNO) SELECT ?, IF(seq MOD 11 = 0, 10, 20), seq, '%1' + INTERVAL "
                "(seq MOD %2) DAY, CONCAT('P', seq DIV 200), seq MOD 1000, CONCAT('27M01S', seq), 'M01', "
                "'PORTAKAL', 48, 22, 0.8, 800, 60.4, 739.6, 1 + seq MOD 50, 1 + seq MOD 70, seq MOD 5, 0 "
                "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kFirstDay.toString(Qt::ISODate))
                .arg(kDays));
        expectCount(db, QStringLiteral("pallets"),
                    QStringLiteral("SELECT COUNT(*) FROM kantargirispalet WHERE SIRKOD = ?"),
                    {benchCompany()}, palletCount());
        // Refreshes the index statistics after the bulk insert, so the optimizer plans the
        // report's query from the table's real size.
        db.exec(QStringLiteral("ANALYZE TABLE kantargirispalet"));
    });
}

// Holds what the timed listing needs, prepared beforehand so that only list() is measured.
struct PackedReport {
    BenchContext bench;
    report_form::ReportDeclaration declaration = weighing::packedWeighingReport();
    report_form::FilterValues filters;

    int expected = 0;

    PackedReport() {
        // Day 7 holds the rows with seq MOD 500 = 7, and both ends of the range are that one day.
        filters.from = kFirstDay.addDays(7);
        filters.to = filters.from;
        // Counted by a plain statement, independent of the report, so list() has something to be
        // checked against.
        expected = benchDatabase()
                       .scalar(QStringLiteral(
                                   "SELECT COUNT(*) FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = 20 "
                                   "AND GIRISTARIHI = ?"),
                               {benchCompany(), filters.from})
                       .toInt();
        // One row in 11 is raw, so about 1,818 of a day's 2,000 are packed, against a limit of
        // 1,800. In a smoke run 9 of 10 are packed and the limit is 9. Without this check an empty
        // day would pass, as an empty report would match a count of 0.
        if (expected < palletCount() / kDays * 9 / 10)
            throw std::runtime_error("the day holds fewer packed pallets than seeded");
    }
    void list() {
        const auto listed = declaration.list({bench.context, benchDatabase(), filters});
        if (int(listed.rows.size()) != expected)
            throw std::runtime_error("the report did not list the day's packed pallets");
    }
};

// Every item differs in its code and texts: item 42 has the code "42" and "S000042". The codes
// stay distinct up to 10,000 items, the full run's count; beyond that the modulo would repeat
// them.
std::vector<weighing::ScaleItem> scaleItems() {
    std::vector<weighing::ScaleItem> items;
    for (int i = 0; i < scaleItemCount(); ++i)
        items.push_back({QString::number(i % 10000), QStringLiteral("PORTAKAL VALENCIA %1").arg(i),
                         QStringLiteral("ŞEKER"), 1250.0 + i, QStringLiteral("10"), QStringLiteral("5"),
                         QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("1"),
                         QStringLiteral("İÇ")});
    return items;
}

void addReport() {
    // An empty holder shared by both lambdas: the report cannot be built at registration, when the
    // rows are not yet seeded, so the set-up fills it and the run uses it.
    auto report = std::make_shared<std::unique_ptr<PackedReport>>();
    addWork(
        {"packed-fruit weighing report, one day",
         QStringLiteral("%1 pallets a day; %2 pallet rows")
             .arg(palletCount() / kDays * 10 / 11)
             .arg(QLocale(QLocale::English).toString(palletCount()))
             .toStdString(),
         20, true},
        [report](benchmark::State&) {
            seed();
            *report = std::make_unique<PackedReport>();
        },
        [report] { (*report)->list(); });
}

// Registers two works that differ only in formatting: the first formats the items and writes them,
// the second writes bytes already formatted. The gap between their times is the cost of the
// formatting.
void addScaleFile() {
    // The directory is deleted with its last owner, so both runs keep a share of it.
    auto folder = std::make_shared<QTemporaryDir>();
    auto items = std::make_shared<std::vector<weighing::ScaleItem>>();
    auto bytes = std::make_shared<QByteArray>();
    const std::string size = QStringLiteral("%1 items").arg(scaleItemCount()).toStdString();
    addWork(
        {"shop-scale file, model 0", size, 20, false},
        [items, bytes](benchmark::State&) {
            *items = scaleItems();
            *bytes = weighing::scaleFileBytes(0, *items);
        },
        [folder, items] {
            // A truthy result means the write failed. The formatting is called inside the run on
            // purpose, as it is part of what is measured.
            if (files::replaceFileWhole(folder->filePath(QStringLiteral("Terazi.plu")),
                                        weighing::scaleFileBytes(0, *items)))
                throw std::runtime_error("the scale file was not written");
        });
    // Its own set-up is empty: the bytes come from the first work's set-up, which has to run
    // before this one.
    addWork(
        {"shop-scale file bytes alone, for comparison", size, 20, false}, [](benchmark::State&) {},
        [folder, bytes] {
            if (files::replaceFileWhole(folder->filePath(QStringLiteral("Bytes.plu")), *bytes))
                throw std::runtime_error("the bytes were not written");
        });
}

}  // namespace

// Registration already reads smokeMode() for the size labels, so the mode must be settled before
// this is called; seeding waits for the report's set-up.
void registerBenchmarks() {
    addReport();
    addScaleFile();
}

}  // namespace zitra::bench
