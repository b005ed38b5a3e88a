// The sales invoice's line entry as a cashier meets it: a barcode scanned into an invoice that already holds
// 500 lines is looked up, priced for the customer, computed, and the footer totalled again.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "documents/family/document_editor.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kLines = 500;

int cardCount() {
    return smokeMode() ? 200 : 100000;
}

void seedInvoiceDatabase() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        seedGroups(db, benchCompany(), 5);
        seedStockCards(db, benchCompany(), cardCount(), 5);
        // The scanned barcodes sit in a text barcode column, the last place the lookup reaches before a scan.
        db.exec(QStringLiteral("UPDATE stok SET BARKODU7 = CONCAT('7', SUBSTRING(KODU, 2)) WHERE SIRKOD = ?"),
                {benchCompany()});
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, ISKONTO) "
                               "VALUES (?, 120, 'BENCH MÜŞTERİ', 'TL', 1, 5)"),
                {benchCompany()});
    });
}

documents::DocumentProfile salesProfile() {
    documents::DocumentProfile p;
    p.type = 20;
    p.reservation = documents::HeaderReservation::Never;
    return p;
}

// The scanned text of card n.
QString barcodeOf(int n) {
    return QStringLiteral("7%1").arg(n, 6, 10, QLatin1Char('0'));
}

}  // namespace

void registerBenchmarks() {
    static std::unique_ptr<documents::DocumentEditor> editor;
    static int scan = 0;
    const QString size =
        QStringLiteral("%1 cards, %2 lines").arg(QLocale(QLocale::English).toString(cardCount())).arg(kLines);
    addWork(
        {"sales invoice barcode scan", size.toStdString(), 200},
        [](benchmark::State&) {
            seedInvoiceDatabase();
            editor = std::make_unique<documents::DocumentEditor>(
                benchDatabase(), salesProfile(),
                documents::EditorLogin{benchCompany(), "1", "TL", QDate(2026, 3, 10)});
            editor->slipNew();
            editor->accountEnter(120);
            for (int i = 0; i < kLines; ++i) {
                const int row = editor->appendLine();
                editor->lines()[std::size_t(row)].set("MALKODU", barcodeOf(1 + i % cardCount()));
                if (editor->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
                    throw std::runtime_error("a seeded barcode was not found");
            }
            editor->appendLine();
        },
        [] {
            const int row = int(editor->lines().size()) - 1;
            if (editor->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
                throw std::runtime_error("the scanned barcode was not found");
            const documents::FooterTotals totals = editor->totalsCalc();
            if (totals.grandTotal <= 0)
                throw std::runtime_error("the footer lost the lines");
        },
        [] {
            // Untimed: the scanner types the next barcode into the empty last line.
            const int row = int(editor->lines().size()) - 1;
            editor->lines()[std::size_t(row)].set("MALKODU", barcodeOf(1 + (++scan * 7919) % cardCount()));
        });
}

}  // namespace zitra::bench
