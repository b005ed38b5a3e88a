// The bulk purchase slip as its operators meet it: a slip of 200 lines, each on its own card and its own
// producer's account, saved among 20,000 cards, 500 accounts and 1,000,000 stored lines; and the bulk
// purchase list showing a month of bulk lines among them.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/bulk-entry/bulk_entry.h"
#include "documents/bulk-entry/bulk_entry_list.h"
#include "documents/family/line_calc.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

int cards() {
    return smokeMode() ? 50 : 20000;
}
int storedLines() {
    return smokeMode() ? 2000 : 1000000;
}
int bulkLines() {
    return smokeMode() ? 240 : 24000;
}
int slipLines() {
    return smokeMode() ? 4 : 200;
}
constexpr int kAccounts = 500;

std::string among(const char* what) {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1; %2 cards, %3 stored lines")
        .arg(QString::fromLatin1(what), english.toString(cards()), english.toString(storedLines()))
        .toStdString();
}

void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        seedGroups(db, company, 20);
        seedStockCards(db, company, cards(), 20);
        seedMovementLines(db, company, storedLines() - bulkLines(), cards(), 20);
        insertInChunks(
            db, company, kAccounts,
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) SELECT ?, "
                           "seq, CONCAT('URETICI ', seq), 'TL', 'Aktif' FROM seq_1_to_{total} WHERE "
                           "seq BETWEEN ? AND ?"));
        // The year's bulk purchase lines, twenty a slip, each on a producer of its own.
        insertInChunks(
            db, company, bulkLines(),
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, OZELKODU, FISTAR, MALKODU, "
                "MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, TIP, DEPOKODU, FIRKOD, FIRMAADI, POZISYON, "
                "TGKODU) SELECT ?, 224, 8000000 + (seq - 1) DIV 20, seq, 1 + (seq - 1) MOD 20, "
                "1 + (seq - 1) MOD 20, '2024-01-01' + INTERVAL (seq MOD 365) DAY, 'S000001', "
                "'MANDALINA', 'KG', 100 + seq MOD 400, 2, 2 * (100 + seq MOD 400), 'Malzeme', 1, "
                "1 + seq MOD 500, 'URETICI', 1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        db.execStatic(QStringLiteral("ANALYZE TABLE stkdet, stok, firma"));
    });
}

// A new slip of the shift with one typed line on each of the first cards, each line on the next producer.
std::unique_ptr<documents::BulkEntryEditor> typedSlip() {
    auto editor = std::make_unique<documents::BulkEntryEditor>(benchDatabase(), benchEditorLogin(),
                                                               documents::BulkDirection::Purchase);
    editor->slipNew();
    editor->header().set("TGKODU", 1.0);
    editor->headerUpsert();
    const auto rows = benchDatabase().rows(
        QStringLiteral("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? ORDER BY KODU LIMIT ?"),
        {benchCompany(), slipLines()});
    if (int(rows.size()) < slipLines())
        throw std::runtime_error("fewer seeded cards than lines");
    int account = 0;
    for (const QVariantMap& card : rows) {
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("MALKODU", card.value("KODU"));
        line.set("MALADI", card.value("ADI"));
        line.set("BIRIMI", card.value("BIRIM"));
        line.set("FIRKOD", double(1 + account++ % kAccounts));
        line.set("FIRMAADI", QStringLiteral("URETICI"));
        line.set("MUSTADI", QStringLiteral("07 AB 12"));
        line.set("MIKTAR", 250.0);
        line.set("FIYATI", 2.0);
        line.set("KDV", 1.0);
        documents::lineCalc(line, std::nullopt, 1, editor->profile().lineCalcRules);
        editor->mirrorLineSync(row);
    }
    return editor;
}

}  // namespace

void registerBenchmarks() {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<documents::BulkEntryEditor> slip;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"bulk purchase slip save", among(smokeMode() ? "4 lines" : "200 lines"), 20, true},
        [](benchmark::State&) { seed(); }, [run] { saveOrThrow(*run->slip, run->prompter, "the slip"); },
        [run] {
            if (run->slip)
                run->slip->close();
            run->slip = typedSlip();
        });
    addWork(
        {"bulk purchase list, a month", among("a month of bulk lines"), 20},
        [](benchmark::State&) { seed(); },
        [] {
            const browse::BrowseListDeclaration list =
                documents::bulkEntryList(documents::BulkDirection::Purchase);
            QVariantList params{benchCompany(), QDate(2024, 3, 1), QDate(2024, 3, 31)};
            params += list.rowsParameters;
            const auto rows = benchDatabase().rows(list.rowsStatement, params);
            // One bulk line a day in 365 falls on each of March's 31 days about as often.
            if (rows.size() < static_cast<size_t>(bulkLines() * 28 / 365))
                throw std::runtime_error("the list did not hold the month's bulk lines");
        });
}

}  // namespace zitra::bench
