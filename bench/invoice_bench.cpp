// The documents of the editor family as their users meet them, among 100,000 cards and 1,000,000 stored
// lines: the sales invoice saved at 10 to 2,750 lines, the purchase invoice at 50 and 2,750, the sales
// return, the received service invoice, the sales slip, the sales dispatch note, the sales order and the
// orchard intake slip at 50, the warehouse transfer at 200, an opening slip of 5,000 cards made by "Devir
// Fişi Oluştur" and saved, each save beside its floor; and a barcode scanned into an invoice that already
// holds 500 lines, looked up, priced for the customer, computed, and the footer totalled again.
#include <QLocale>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dispatch/dispatch_note.h"
#include "document_bench.h"
#include "document_save_bench.h"
#include "documents/family/bring_in.h"
#include "documents/family/document_editor.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-return/sales_return_editor.h"
#include "documents/sales-slip/sales_slip.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_invoice.h"
#include "invoicing/invoicing.h"
#include "orders/order_editor.h"
#include "session/prompter.h"
#include "stock-slips/stock_slip.h"
#include "stock-slips/stock_tools.h"
#include "stock-slips/transfer_editor.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

int cardCount() {
    return smokeMode() ? 200 : 100000;
}

namespace {

constexpr int kScanLines = 500;

int storedLineCount() {
    return smokeMode() ? 2000 : 1000000;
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
    if (int(cards.size()) < count)
        throw std::runtime_error("fewer seeded cards than lines");
    return cards;
}

// One typed line on each card: 2 units at 10, VAT 18 %, computed as the grid leaves them.
void typeLines(documents::DocumentEditor& editor, const std::vector<SeededCard>& cards) {
    for (const SeededCard& card : cards) {
        const int row = editor.appendLine();
        documents::DocRow& line = editor.lines()[std::size_t(row)];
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
        editor.mirrorLineSync(row);
    }
}

// The document of the seeded customer with one typed line on each card, ready to save.
std::unique_ptr<documents::DocumentEditor> withLines(std::unique_ptr<documents::DocumentEditor> editor,
                                                     const std::vector<SeededCard>& cards) {
    editor->slipNew();
    if (!editor->accountEnter(120).found)
        throw std::runtime_error("the seeded customer was not taken");
    typeLines(*editor, cards);
    return editor;
}

std::unique_ptr<documents::DocumentEditor> invoiceOf(const std::vector<SeededCard>& cards) {
    return withLines(std::make_unique<documents::DocumentEditor>(
                         benchDatabase(), documents::salesInvoiceProfile(), benchEditorLogin()),
                     cards);
}

std::unique_ptr<documents::DocumentEditor> returnOf(const std::vector<SeededCard>& cards) {
    return withLines(std::make_unique<documents::SalesReturnEditor>(benchDatabase(), benchEditorLogin()),
                     cards);
}

// The supplier's invoice into the first warehouse: its first save also sets the cards' purchase prices.
std::unique_ptr<documents::DocumentEditor> purchaseOf(const std::vector<SeededCard>& cards) {
    auto editor = withLines(
        std::make_unique<documents::PurchaseInvoiceEditor>(benchDatabase(), benchEditorLogin()), cards);
    editor->header().set("DEPOKODU", 1.0);
    return editor;
}

// The slip goes out of a warehouse.
std::unique_ptr<documents::DocumentEditor> salesSlipOf(const std::vector<SeededCard>& cards) {
    auto editor =
        withLines(std::make_unique<documents::SalesSlipEditor>(benchDatabase(), benchEditorLogin()), cards);
    editor->header().set("DEPOKODU", 1.0);
    return editor;
}

// A note kept in irsstkfis: a sales dispatch note's lines leave stock, a sales order's are booked as ordered;
// nothing is posted.
template <class Editor>
void addNoteSave(const char* work, double type, int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({work, amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards, type] {
                         return withLines(std::make_unique<Editor>(benchDatabase(), type, benchEditorLogin()),
                                          *cards);
                     }});
}

void addSalesSlipSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({"sales slip save", amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards] { return salesSlipOf(*cards); }});
}

void addPurchaseSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({"purchase invoice save", amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards] { return purchaseOf(*cards); }});
}

// A service invoice, the customer's (issued) or the supplier's (received): one line on each of the cards'
// service twins (a service card of the same code), which the save moves on their exit or entry side.
void addServiceSave(const char* work, double type, int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave(
        {work, amongStored(count), iterations,
         [cards, count] {
             seedDocumentDatabase();
             if (cards->empty())
                 *cards = seededCards(count);
             benchDatabase().exec(
                 QStringLiteral("INSERT IGNORE INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, KDV, ALISFIYAT) "
                                "SELECT SIRKOD, KODU, ADI, BIRIM, 18, 10 FROM stok WHERE SIRKOD = ? ORDER BY "
                                "KODU LIMIT ?"),
                 {benchCompany(), count});
         },
         [cards, type] {
             return withLines(
                 std::make_unique<documents::DocumentEditor>(
                     benchDatabase(), documents::serviceInvoiceProfile(type), benchEditorLogin()),
                 *cards);
         }});
}

// The issued service-fee invoice: free-text lines with a rate and an amount, no card; the save writes its own
// tables, the customer's card and its one movement.
void addServiceFeeSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    addDocumentSave({"service-fee invoice save", amongStored(count), iterations,
                     [] { seedDocumentDatabase(); },
                     [count] {
                         auto editor = std::make_unique<documents::ServiceFeeEditor>(
                             benchDatabase(), documents::kIssuedFeeInvoiceType, benchEditorLogin());
                         editor->slipNew();
                         // Numbered as the user leaves the date.
                         editor->proposeNumber();
                         if (!editor->accountEnter(120).found)
                             throw std::runtime_error("the seeded customer was not taken");
                         for (int i = 0; i < count; ++i) {
                             const int row = editor->appendLine();
                             documents::DocRow& line = editor->lines()[std::size_t(row)];
                             line.set("ACIKLAMA", QStringLiteral("HİZMET %1").arg(i + 1));
                             line.set("KDV", 18.0);
                             line.set("TUTAR", 20.0);
                             editor->lineLookupCell(row, QStringLiteral("TUTAR"));
                         }
                         return std::unique_ptr<documents::DocumentEditor>(std::move(editor));
                     }});
}

void addReturnSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave(
        {"sales return save", amongStored(count), iterations,
         [cards, count] {
             seedDocumentDatabase();
             // A return takes an active customer only.
             benchDatabase().exec(
                 QStringLiteral("UPDATE firma SET DURUMU = 'Aktif' WHERE SIRKOD = ? AND FIRKOD = 120"),
                 {benchCompany()});
             if (cards->empty())
                 *cards = seededCards(count);
         },
         [cards] { return returnOf(*cards); }});
}

// A warehouse transfer from the first warehouse to the second: no account, no card moves.
std::unique_ptr<documents::DocumentEditor> transferOf(const std::vector<SeededCard>& cards) {
    auto editor = std::make_unique<stock_slips::TransferEditor>(
        benchDatabase(), stock_slips::TransferScreen::Warehouse, benchEditorLogin());
    editor->slipNew();
    editor->header().set("DEPOKODU", 1.0);
    editor->header().set("GIRISDEPOKODU", 2.0);
    typeLines(*editor, cards);
    return editor;
}

void addTransferSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({"warehouse transfer save", amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards] { return transferOf(*cards); }});
}

// The cards an opening slip carries over: exactly `count` of them hold stock on hand.
void holdStockOn(int count) {
    db::Database& db = benchDatabase();
    db.exec(QStringLiteral("UPDATE stok SET MEVCUT = 0 WHERE SIRKOD = ?"), {benchCompany()});
    db.exec(QStringLiteral("UPDATE stok SET MEVCUT = 5 WHERE SIRKOD = ? ORDER BY KODU LIMIT ?"),
            {benchCompany(), count});
}

// An opening slip into the first warehouse, filled by "Devir Fişi Oluştur".
std::unique_ptr<documents::DocumentEditor> carryOverSlip(int count) {
    auto editor = std::make_unique<stock_slips::StockSlipEditor>(benchDatabase(), 219, benchEditorLogin());
    editor->slipNew();
    editor->header().set("DEPOKODU", 1.0);
    editor->appendLine();
    if (!stock_slips::fillFromStocks(*editor, stock_slips::StockTool::CarryOver, 0).done() ||
        int(editor->lines().size()) != count)
        throw std::runtime_error("the carry-over did not take every card with stock");
    return editor;
}

void addCarryOver(int cards) {
    const int count = smokeMode() ? 20 : cards;
    const std::string size =
        QStringLiteral("%1 cards with stock of %2")
            .arg(QLocale(QLocale::English).toString(count), QLocale(QLocale::English).toString(cardCount()))
            .toStdString();
    auto editor = std::make_shared<std::unique_ptr<documents::DocumentEditor>>();
    addWork(
        {"stock slip carry-over", size, 10, true},
        [count](benchmark::State&) {
            seedDocumentDatabase();
            holdStockOn(count);
        },
        [editor, count] {
            if (!stock_slips::fillFromStocks(**editor, stock_slips::StockTool::CarryOver, 0).done() ||
                int((*editor)->lines().size()) != count)
                throw std::runtime_error("the carry-over did not take every card with stock");
        },
        [editor] {
            if (*editor)
                (*editor)->close();
            *editor =
                std::make_unique<stock_slips::StockSlipEditor>(benchDatabase(), 219, benchEditorLogin());
            (*editor)->slipNew();
            (*editor)->header().set("DEPOKODU", 1.0);
            (*editor)->appendLine();
        });
    addDocumentSave({"stock slip save", amongStored(count), 8,
                     [count] {
                         seedDocumentDatabase();
                         holdStockOn(count);
                     },
                     [count] {
                         // The saved opening slip moves the stock it carried over: every slip starts from
                         // the same cards with stock.
                         holdStockOn(count);
                         return carryOverSlip(count);
                     }});
}

void addInvoiceSave(int lines, int iterations) {
    const int count = smokeMode() ? 2 + lines / 50 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({"sales invoice save", amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards] { return invoiceOf(*cards); }});
}

// Ten sales dispatch notes of five lines each, stored as the note editor leaves them (their goods booked),
// brought into a new invoice of the dispatch-note invoicing: its save marks the ten notes.
std::unique_ptr<documents::DocumentEditor> invoiceOfNotes(const std::vector<SeededCard>& cards) {
    static double next = 900000;
    db::Database& db = benchDatabase();
    const QDate date(2026, 3, 9);
    const int perNote = int(cards.size()) / 10;
    for (int note = 0; note < 10; ++note) {
        const double number = ++next;
        db.exec(
            QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FISTAR, FIRKOD, "
                           "FIRMAADI, FATNO, Kalan) VALUES (?, 222, ?, ?, ?, ?, 120, 'BENCH MÜŞTERİ', 0, 0)"),
            {benchCompany(), number, number, date, date});
        for (int i = 0; i < perNote; ++i) {
            const SeededCard& card = cards[std::size_t(note * perNote + i)];
            db.exec(
                QStringLiteral(
                    "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FISTAR, FIRKOD, "
                    "FATNO, MALKODU, MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, KDV, KDVTUT, "
                    "KDVSIZISKDUSTUTAR, TOPLAMSATIRTUTARI, MIKTARTEMP, TLTEMP, BIRIMMIKTARTEMP, "
                    "MALKODUTEMP, TIP, KARTMIKTAR, KARTTUTAR) VALUES (?, 222, ?, ?, ?, ?, ?, 120, 0, ?, ?, "
                    "?, 2, 10, 20, 18, 3.6, 20, 23.6, 2, 20, 1, ?, 'Malzeme', 2, 20)"),
                {benchCompany(), number, double(i + 1), number, date, date, card.code, card.code, card.unit,
                 card.code});
        }
    }
    auto editor = invoicing::makeInvoicingEditor(db, {20, 222}, benchEditorLogin());
    editor->slipNew();
    if (!editor->accountEnter(120).found)
        throw std::runtime_error("the seeded customer was not taken");
    const documents::BringInSources found = documents::searchSources(
        db, documents::BringInMode::DispatchNotes, {benchCompany(), 222, 120, date, date});
    std::vector<int> all(found.headers.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    if (documents::transferSources(*editor, -1, documents::BringInMode::DispatchNotes, 222, found, all)
            .linesAdded != perNote * 10)
        throw std::runtime_error("the notes' lines were not brought in");
    return editor;
}

// The floor's marks of the notes an invoice brought in: their headers and lines carry the invoice's date and
// number, one statement each, by the notes' keys (a note's number is its printed number here).
void markNotesInvoiced(const documents::DocumentEditor& invoice, double number) {
    QVariantList notes;
    for (const documents::DocRow& line : invoice.lines())
        if (!notes.contains(line.value("IRSNO")))
            notes << line.value("IRSNO");
    const QString in = QStringList(notes.size(), QStringLiteral("?")).join(u", ");
    const QVariant date = invoice.header().value("FISTAR");
    const QString text = QStringLiteral("%1 Tarihli %2 Nolu Fatura ile  Faturalaştırılmıştır.")
                             .arg(date.toDate().toString(QStringLiteral("dd.MM.yyyy")))
                             .arg(qint64(number));
    static std::map<qsizetype,
                    std::pair<std::unique_ptr<PreparedStatement>, std::unique_ptr<PreparedStatement>>>
        statements;
    auto& [headers, lines] = statements[notes.size()];
    if (!headers) {
        headers = std::make_unique<PreparedStatement>(
            QStringLiteral(
                "UPDATE irsstkfis SET FISTAR = ?, FATNO = ?, ACIKLAMA = ?, Kalan = 1 WHERE SIRKOD = ? "
                "AND FISTUR = 222 AND FISNO IN (%1)")
                .arg(in));
        lines = std::make_unique<PreparedStatement>(
            QStringLiteral("UPDATE irsstkdet SET FISTAR = ?, FATNO = ? WHERE SIRKOD = ? AND FISTUR = 222 AND "
                           "FISNO IN (%1)")
                .arg(in));
    }
    headers->run(QVariantList{date, number, text, benchCompany()} + notes);
    lines->run(QVariantList{date, number, benchCompany()} + notes);
}

void addInvoicingSave(int lines, int iterations) {
    const int count = smokeMode() ? 10 : lines;
    auto cards = std::make_shared<std::vector<SeededCard>>();
    addDocumentSave({"sales invoicing save of 10 dispatch notes", amongStored(count), iterations,
                     [cards, count] {
                         seedDocumentDatabase();
                         if (cards->empty())
                             *cards = seededCards(count);
                     },
                     [cards] { return invoiceOfNotes(*cards); }, false, markNotesInvoiced});
}

void addBarcodeScan() {
    static std::unique_ptr<documents::DocumentEditor> editor;
    static SilentPrompter prompter;
    static int scan = 0;
    const QString size = QStringLiteral("%1 cards, %2 lines")
                             .arg(QLocale(QLocale::English).toString(cardCount()))
                             .arg(kScanLines);
    Work work{"sales invoice barcode scan", size.toStdString(), 200, true};
    work.warmUps = 5;
    addWork(
        work,
        [](benchmark::State&) {
            seedDocumentDatabase();
            editor = std::make_unique<documents::DocumentEditor>(
                benchDatabase(), salesProfile(),
                documents::EditorLogin{
                    benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A", {}, 1, 1});
            editor->slipNew();
            editor->accountEnter(120);
            for (int i = 0; i < kScanLines; ++i) {
                const int row = editor->appendLine();
                editor->lines()[std::size_t(row)].set("MALKODU", barcodeOf(1 + i % cardCount()));
                if (editor->lineLookupCode(row) != documents::DocumentEditor::LineResult::Updated)
                    throw std::runtime_error("a seeded barcode was not found");
            }
            editor->totalsCalc();
            editor->appendLine();
            // The long saves before leave the server purging and writing their pages out, and may have pushed
            // the cards out of its cache, where a company at work keeps them: they are read once, untimed.
            waitForQuietServer();
            benchDatabase().scalar(
                QStringLiteral("SELECT SUM(LENGTH(ADI)) FROM stok FORCE INDEX (PRIMARY) WHERE SIRKOD = ?"),
                {benchCompany()});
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

}  // namespace

std::string amongStored(int lines) {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 lines; %2 cards, %3 stored lines")
        .arg(english.toString(lines), english.toString(cardCount()), english.toString(storedLineCount()))
        .toStdString();
}

void seedDocumentDatabase() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        seedGroups(db, benchCompany(), 5);
        seedStockCards(db, benchCompany(), cardCount(), 5);
        // The scanned barcodes sit in a text barcode column, the last place the lookup reaches before a scan.
        db.exec(QStringLiteral("UPDATE stok SET BARKODU7 = CONCAT('7', SUBSTRING(KODU, 2)) WHERE SIRKOD = ?"),
                {benchCompany()});
        db.exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, ISKONTO) "
                           "VALUES (?, 120, 'BENCH MÜŞTERİ', 'TL', 1, 5), (?, 200, 'BENCH ÜRETİCİ', 'TL', "
                           "1, 0)"),
            {benchCompany(), benchCompany()});
        seedMovementLines(db, benchCompany(), storedLineCount(), cardCount(), 5);
        // The stored lines' documents, so that new documents are numbered after them.
        db.exec(QStringLiteral(
                    "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRKODTEMP) "
                    "SELECT SIRKOD, FISTUR, FISNO, MIN(FATNO), MIN(FISTAR), MIN(FIRKOD), 1 FROM stkdet "
                    "WHERE SIRKOD = ? GROUP BY SIRKOD, FISTUR, FISNO"),
                {benchCompany()});
        for (const char* table : {"stok", "stkdet", "stkfis"})
            db.exec(QStringLiteral("ANALYZE TABLE `%1`").arg(QString::fromLatin1(table)));
    });
}

void registerBenchmarks() {
    addInvoiceSave(10, 40);
    addInvoiceSave(50, 40);
    addInvoiceSave(500, 15);
    addInvoiceSave(2750, 8);
    addPurchaseSave(50, 40);
    addPurchaseSave(2750, 8);
    addReturnSave(50, 40);
    addServiceSave("issued service invoice save", documents::kIssuedServiceInvoiceType, 50, 40);
    addServiceSave("received service invoice save", documents::kReceivedServiceInvoiceType, 50, 40);
    addServiceFeeSave(50, 40);
    addSalesSlipSave(50, 40);
    addNoteSave<dispatch::DispatchNoteEditor>("sales dispatch note save", 222, 50, 40);
    addNoteSave<orders::OrderEditor>("sales order save", 230, 50, 40);
    addTransferSave(200, 40);
    addInvoicingSave(50, 40);
    addCarryOver(5000);
    registerIntakeSlipSave();
    addBarcodeScan();
}

}  // namespace zitra::bench
