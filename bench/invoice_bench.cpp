// The sales invoice's line entry as a cashier meets it: a barcode scanned into an invoice that already holds
// 500 lines is looked up, priced for the customer, computed, and the footer totalled again.
#include <QLocale>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/slip_save.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "session/prompter.h"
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

// A user who is never asked anything: the bench's account has no risk limit.
class SilentPrompter : public session::Prompter {
  public:
    void showMessage(session::MessageKind, const QString&, const QString&) override {}
    session::Answer ask(const QString&, session::Answers, session::Answer, const QString&) override {
        return session::Answer::Yes;
    }
};

struct SeededCard {
    QString code;
    QString unit;
};

std::vector<SeededCard> seededCards(int count) {
    std::vector<SeededCard> cards;
    for (const QVariantMap& row : benchDatabase().rows(
             QStringLiteral("SELECT KODU, BIRIM FROM stok WHERE SIRKOD = ? ORDER BY KODU LIMIT ?"),
             {benchCompany(), count}))
        cards.push_back({row.value("KODU").toString(), row.value("BIRIM").toString()});
    return cards;
}

// A new invoice of `lines` typed lines, each on its own card, ready to save.
std::unique_ptr<documents::DocumentEditor> invoiceOf(int lines, const std::vector<SeededCard>& cards) {
    documents::EditorLogin who{benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A",
                               "BENCH A.Ş.",   1,   1};
    auto editor =
        std::make_unique<documents::DocumentEditor>(benchDatabase(), documents::salesInvoiceProfile(), who);
    editor->slipNew();
    editor->accountEnter(120);
    for (int i = 0; i < lines; ++i) {
        const SeededCard& card = cards[std::size_t(i) % cards.size()];
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("MALKODU", card.code);
        line.set("MALADI", card.code);
        line.set("BIRIMI", card.unit);
        line.set("MIKTAR", 2.0);
        line.set("FIYATI", 10.0);
        line.set("TUTAR", 20.0);
        line.set("KDV", 18.0);
        line.set("KDVSIZISKDUSTUTAR", 20.0);
        line.set("KDVTUT", 3.6);
        line.set("TOPLAMSATIRTUTARI", 23.6);
        editor->mirrorLineSync(row);
    }
    return editor;
}

void addSaveWork(const char* name, int lines, int iterations) {
    static SilentPrompter prompter;
    static std::vector<SeededCard> cards;
    static std::unique_ptr<documents::DocumentEditor> editor;
    const int count = smokeMode() ? std::min(lines, 20) : lines;
    addWork(
        {name, QStringLiteral("%1 lines").arg(count).toStdString(), iterations},
        [count](benchmark::State&) {
            seedInvoiceDatabase();
            cards = seededCards(count);
            if (cards.empty())
                throw std::runtime_error("no seeded cards");
        },
        [] {
            const documents::CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(12, 0)),
                                                      [](const QString&) { return true; }};
            if (!documents::slipSave(*editor, services).done())
                throw std::runtime_error("the invoice was not saved");
        },
        [count] {
            if (editor)
                editor->close();
            editor = invoiceOf(count, cards);
        });
}

}  // namespace

void registerBenchmarks() {
    addSaveWork("sales invoice save", 50, 40);
    addSaveWork("sales invoice save (large)", 2750, 10);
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
                documents::EditorLogin{
                    benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A", {}, 1, 1});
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
