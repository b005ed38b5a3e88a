// The orchard intake slip of 50 lines saved as its window saves it: 50 products weighed in from one producer
// without a contract, each line typed by its code, weight and price.
#include <QVariantMap>
#include <memory>
#include <stdexcept>

#include "document_bench.h"
#include "document_save_bench.h"
#include "orchard/intake_slip.h"
#include "support/bench_context.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Smoke mode does not shrink this count; its 200 seeded cards still cover 50 lines.
constexpr int kLines = 50;

// Expects codes already seeded. Each row's code is looked up before its weight and price, and each
// of those cells gets its own lookup once set. The caller owns the slip.
std::unique_ptr<documents::DocumentEditor> intakeSlipOf(const QStringList& products) {
    // Static, so it outlives every slip returned from here.
    static FailingPrompter prompter;
    const documents::EditorLogin who{benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A",
                                     "BENCH A.Ş.",   1,   1};
    auto slip = std::make_unique<orchard::OrchardIntakeEditor>(benchDatabase(), who, prompter);
    slip->slipNew();
    // Account 200 is the producer that seedDocumentDatabase inserts.
    slip->header().set("FIRKOD", 200.0);
    slip->accountEnter(200);
    slip->header().set("SOZLESMENO", 0.0);
    for (qsizetype i = 0; i < products.size(); ++i) {
        const int row = slip->appendLine();
        documents::DocRow& line = slip->lines()[std::size_t(row)];
        line.set("MALKODU", products[i]);
        // A missing card throws, so no slip goes on to its save with an unresolved line.
        if (slip->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
            throw std::runtime_error("a seeded product was not found");
        // Weights differ by line, from 1000 on the first to 1049 on the fiftieth.
        line.set("BMIKTAR", 1000.0 + double(i));
        slip->lineLookupCell(row, QStringLiteral("BMIKTAR"));
        line.set("FIYATI", 1.35);
        slip->lineLookupCell(row, QStringLiteral("FIYATI"));
    }
    return slip;
}

}  // namespace

void registerIntakeSlipSave() {
    // Shared by the seed, which fills it, and the maker, which reads it after this function has
    // returned.
    auto products = std::make_shared<QStringList>();
    addDocumentSave(
        {"orchard intake slip save", amongStored(kLines), 40,
         [products] {
             seedDocumentDatabase();
             // Filled once: a second pass would append the same codes and make 100 lines.
             // Descending order takes the last codes, away from the first ones that seededCards
             // gives the other saves.
             if (products->isEmpty())
                 for (const QVariantMap& row : benchDatabase().rows(
                          QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? ORDER BY KODU DESC "
                                         "LIMIT ?"),
                          {benchCompany(), kLines}))
                     *products << row.value(QStringLiteral("KODU")).toString();
         },
         [products] { return intakeSlipOf(*products); }});
}

}  // namespace zitra::bench
