// The material request as its clerks meet it: a request of 100 lines, each on its own card, saved among
// 20,000 cards and a year of stored request lines.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/family/line_calc.h"
#include "planning/request_slip.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Must not be less than requestLines(), as typedRequest() puts each line on a card of its own and
// throws when it finds fewer: 50 cards for 4 lines in smoke mode, 20,000 for 100 otherwise.
int requestCards() {
    return smokeMode() ? 50 : 20000;
}
int storedRequestLines() {
    return smokeMode() ? 500 : 100000;
}
int requestLines() {
    return smokeMode() ? 4 : 100;
}

void seedRequests() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        seedGroups(db, company, 20);
        seedStockCards(db, company, requestCards(), 20);
        // Earlier requests of the year, fifty lines each.
        insertInChunks(
            db, company, storedRequestLines(),
            QStringLiteral(
                "INSERT INTO talepdetay (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, FISTAR, MALKODU, "
                "MALADI, MIKTAR, FIYATI, TUTAR, KALANMIKTAR, SONUC, ISYERI, BOLUM, DEPATMAN) SELECT ?, 219, "
                "9000000 + (seq - 1) DIV 50, 1, 1, 1 + (seq - 1) MOD 50, '2026-01-01' + INTERVAL (seq MOD "
                "60) DAY, 'S000001', 'MALZEME', 10, 2, 20, 10, 'Öneri', 1, 1, 'ÜRETİM' FROM "
                "seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        db.execStatic(QStringLiteral("ANALYZE TABLE talepdetay, stok"));
    });
}

// A new request numbered as its number field is left, with one typed line on each of the first cards.
std::unique_ptr<planning::RequestSlipEditor> typedRequest() {
    auto editor = std::make_unique<planning::RequestSlipEditor>(benchDatabase(), planning::SlipKind::Request,
                                                                benchEditorLogin());
    editor->slipNew();
    editor->header().set("ISYERI", 1.0);
    editor->header().set("BOLUM", 1.0);
    editor->header().set("DEPARTMAN", QStringLiteral("ÜRETİM"));
    editor->headerUpsert();
    // Ordering by KODU makes the limit pick the same cards for each request, so the timed saves
    // meet the same lines.
    const auto rows = benchDatabase().rows(
        QStringLiteral("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? ORDER BY KODU LIMIT ?"),
        {benchCompany(), requestLines()});
    if (int(rows.size()) < requestLines())
        throw std::runtime_error("fewer seeded cards than lines");
    for (const QVariantMap& card : rows) {
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("MALKODU", card.value("KODU"));
        line.set("MALADI", card.value("ADI"));
        line.set("BIRIMI", card.value("BIRIM"));
        // 20 at a price of 5 makes the 100 put in TUTAR, so the figures already agree when
        // lineCalc() gets the line.
        line.set("MIKTAR", 20.0);
        line.set("TEMINEDILEN_MIKTAR", 8.0);
        line.set("FIYATI", 5.0);
        line.set("TUTAR", 100.0);
        line.set("KDV", 18.0);
        documents::lineCalc(line, std::nullopt, 1, editor->profile().lineCalcRules);
        // Comes after lineCalc(), so that the row is complete with its computed values by then.
        editor->mirrorLineSync(row);
    }
    return editor;
}

}  // namespace

void registerBenchmarks() {
    // Shared by the timed save and the step that prepares it, and kept alive by their captures
    // after registerBenchmarks() returns. The request is null until the preparing step has run, so
    // a save must follow it. The prompter is declared first and so outlives the editor on
    // destruction.
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<planning::RequestSlipEditor> request;
    };
    auto run = std::make_shared<Run>();
    const QLocale english(QLocale::English);
    const std::string size =
        QStringLiteral("%1 lines; %2 cards, %3 stored request lines")
            .arg(requestLines())
            .arg(english.toString(requestCards()), english.toString(storedRequestLines()))
            .toStdString();
    addWork(
        {"material request save", size, 20, true}, [](benchmark::State&) { seedRequests(); },
        [run] { saveOrThrow(*run->request, run->prompter, "the request"); },
        [run] {
            // Null on the first round; later the saved editor is closed before its successor is
            // built, outside the timed save.
            if (run->request)
                run->request->close();
            run->request = typedRequest();
        });
}

}  // namespace zitra::bench
