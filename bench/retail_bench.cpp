// The retail till as its cashiers meet it, among 20,000 cards and 1,000,000 retail slips of three years: a
// barcode scanned into a slip that already holds 300 lines, looked up, priced and the footer totalled again;
// the same with a quick-sale key touched at the touch till; a 40-line slip saved; and "Satış Listesi" of one
// day.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/retail-slip/retail_sales_list.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "documents/touch-retail/touch_retail_editor.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kScanLines = 300;
constexpr int kSavedLines = 40;

int cards() {
    return smokeMode() ? 400 : 20000;
}
int slips() {
    return smokeMode() ? 2400 : 1000000;
}
// The slips are spread over this many days, about 900 a day.
constexpr int kDays = 1095;

std::string among(const char* what) {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1; %2 cards, %3 slips")
        .arg(QString::fromLatin1(what), english.toString(cards()), english.toString(slips()))
        .toStdString();
}

// The barcode of card n, as the seeding writes it.
QString barcodeOf(int n) {
    return QString::number(8690000000000LL + n);
}

void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        seedGroups(db, company, 5);
        seedStockCards(db, company, cards(), 5);
        db.exec(QStringLiteral("UPDATE stok SET BARKODU1 = BARKODU, Departmankodu = '1' WHERE SIRKOD = ?"),
                {company});
        db.exec(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI, KDV) VALUES (?, 1, 'GIDA', '8')"),
                {company});
        db.exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, ?, "
                           "'PERAKENDE MUSTERI', 'TL', 'Aktif')"),
            {company, documents::kCashCustomer});
        insertInChunks(
            db, company, slips(),
            QStringLiteral(
                "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, GENTUT, "
                "FISTUT, KDVTUT, TIP, USER, MUHKODU, Bankakodu, FIRKODTEMP) SELECT ?, 100, seq, seq, "
                "'2024-01-01' + INTERVAL ((seq - 1) * %1 DIV %2) DAY, 1, 'PERAKENDE MUSTERI', "
                "10 + seq MOD 300, 10 + seq MOD 300, 0, 'PESIN', '1', '10:30', 1 + seq MOD 20, 1 "
                "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kDays)
                .arg(slips()));
        // The touch till's first quick-sale key sells card 1.
        db.exec(
            QStringLiteral("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA, KODU, ADI) SELECT SIRKOD, "
                           "'E1', 1, KODU, ADI FROM stok WHERE SIRKOD = ? AND BARKODU = ?"),
            {company, barcodeOf(1)});
        db.execStatic(QStringLiteral("ANALYZE TABLE stkfis, stok"));
    });
}

// A new slip of the walk-in customer holding `lines` scanned barcodes, the first cards in turn.
template <class Editor = documents::RetailSlipEditor>
std::unique_ptr<Editor> scannedSlip(int lines) {
    auto editor = std::make_unique<Editor>(benchDatabase(), benchEditorLogin());
    editor->setClock([] { return QTime(10, 30); });
    editor->slipNew();
    if (!editor->accountEnter(documents::kCashCustomer).found)
        throw std::runtime_error("the walk-in customer was not taken");
    for (int i = 0; i < lines; ++i) {
        const int row = editor->appendLine();
        editor->lines()[std::size_t(row)].set("MALKODU", barcodeOf(1 + i % cards()));
        if (editor->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
            throw std::runtime_error("a seeded barcode was not found");
    }
    return editor;
}

void addScan() {
    static std::unique_ptr<documents::RetailSlipEditor> editor;
    static int scan = 0;
    Work work{"retail slip barcode scan", among("300 lines"), 200, true};
    work.warmUps = 5;
    addWork(
        work,
        [](benchmark::State&) {
            seed();
            editor = scannedSlip(smokeMode() ? 10 : kScanLines);
            editor->totalsCalc();
            editor->appendLine();
            // The million slips seeded leave the server writing their pages out.
            waitForQuietServer();
        },
        [] {
            const int row = int(editor->lines().size()) - 1;
            if (editor->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
                throw std::runtime_error("the scanned barcode was not found");
            if (editor->totalsCalc().grandTotal <= 0)
                throw std::runtime_error("the footer lost the lines");
            // The till's footer shows the slip's profit beside its totals.
            if (!editor->footerProfit())
                throw std::runtime_error("the footer shows no profit");
        },
        [] {
            // Untimed: the scanner types the next barcode into the empty last line.
            const int row = int(editor->lines().size()) - 1;
            editor->lines()[std::size_t(row)].set("MALKODU", barcodeOf(1 + (++scan * 7919) % cards()));
        });
}

void addQuickKey() {
    static std::unique_ptr<documents::TouchRetailEditor> editor;
    addWork(
        {"touch till quick-sale key", among("300 lines"), 200, true},
        [](benchmark::State&) {
            seed();
            editor = scannedSlip<documents::TouchRetailEditor>(smokeMode() ? 10 : kScanLines);
            editor->totalsCalc();
            editor->appendLine();
        },
        [] {
            const int row = int(editor->lines().size()) - 1;
            if (editor->quickKey(row, QStringLiteral("E1")) != documents::DocumentEditor::LineResult::Updated)
                throw std::runtime_error("the quick-sale key sold nothing");
            if (editor->totalsCalc().grandTotal <= 0)
                throw std::runtime_error("the footer lost the lines");
        },
        [] {
            // Untimed: the key's line gives way to a fresh empty one, so every touch meets a slip of the same
            // size (a line merely emptied keeps what its lookup left and is not sold again).
            editor->removeLine(int(editor->lines().size()) - 1);
            editor->appendLine();
        });
}

void addSave() {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<documents::RetailSlipEditor> slip;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"retail slip save", among("40 lines"), 40, true}, [](benchmark::State&) { seed(); },
        [run] { saveOrThrow(*run->slip, run->prompter, "the slip"); },
        [run] {
            if (run->slip)
                run->slip->close();
            run->slip = scannedSlip(smokeMode() ? 4 : kSavedLines);
            run->slip->header().set("Alinan", 1000000.0);
        });
}

void addSalesList() {
    addWork(
        {"retail sales list, one day", among("one day's slips"), 40}, [](benchmark::State&) { seed(); },
        [] {
            const browse::BrowseListDeclaration list = documents::retailSalesList();
            const QDate day(2025, 6, 2);
            QVariantList params{benchCompany(), day, day};
            params += list.rowsParameters;
            const auto rows = benchDatabase().rows(list.rowsStatement, params);
            if (rows.size() < static_cast<size_t>(slips() / kDays - 1))
                throw std::runtime_error("the list did not hold the day's slips");
        });
}

}  // namespace

void registerBenchmarks() {
    addScan();
    addQuickKey();
    addSave();
    addSalesList();
}

}  // namespace zitra::bench
