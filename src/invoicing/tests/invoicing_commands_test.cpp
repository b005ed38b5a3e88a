// The invoicing editors' save and delete without a window, against the real database: what the invoice books,
// posts and marks on its dispatch notes, orders and offers, and what two windows on one source get.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <map>
#include <numeric>
#include <thread>
#include <tuple>

#include "db/transaction.h"
#include "documents/family/bring_in.h"
#include "documents/family/invoice_print.h"
#include "documents/family/number_text.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/source_marks.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "invoicing/invoicing.h"
#include "invoicing/invoicing_editor.h"
#include "invoicing/invoicing_header.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"
#include "testing/statement_hold.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::invoicing::InvoicingMode;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

const QDate kMarch5(2026, 3, 5);

double value(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

double card(const char* column, const char* code = "KL") {
    return value(
        QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(QLatin1String(column)),
        {company(), QString::fromLatin1(code)});
}

struct SourceHeader {
    double fatno;
    double kalan;
};

SourceHeader source(double type, double fisno) {
    const auto rows = testDatabase().rows(
        QStringLiteral("SELECT FATNO, Kalan FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
        {company(), type, fisno});
    if (rows.empty())
        return {-1, -1};
    return {rows.front().value("FATNO").toDouble(), rows.front().value("Kalan").toDouble()};
}

struct Line {
    const char* code;
    const char* unit;
    double quantity;
    double price;
    double vat;
    double multiplier;  // of the unit on the card: what a note booked, what an order keeps open
};

// A document as its own editor stores it: a note with the snapshot of what it booked, an order or offer
// with the record of its lines (a sales order's is on the cards' open-order quantity).
void insertDocument(double type, double fisno, double irsno, const std::vector<Line>& lines,
                    double account = 100) {
    auto& db = testDatabase();
    db.exec(QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FISTAR, FIRKOD, "
                           "FIRMAADI, FATNO, Kalan) VALUES (?, ?, ?, ?, ?, ?, ?, 'MÜŞTERİ A', 0, 0)"),
            {company(), type, fisno, irsno, kMarch5, kMarch5, account});
    const bool note = type >= 220 && type <= 223;
    double sira = 0;
    for (const Line& line : lines) {
        const double amount = line.quantity * line.price;
        const double vat = amount * line.vat / 100;
        db.exec(
            QStringLiteral(
                "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FISTAR, FIRKOD, FATNO, "
                "MALKODU, MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, KDV, KDVTUT, KDVSIZISKDUSTUTAR, "
                "TOPLAMSATIRTUTARI, MIKTARTEMP, TLTEMP, BIRIMMIKTARTEMP, MALKODUTEMP, TIP, KARTMIKTAR, "
                "KARTTUTAR, BMIKTAR, FARK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, 'Malzeme', ?, ?, 0, ?)"),
            {company(),
             type,
             fisno,
             ++sira,
             irsno,
             kMarch5,
             kMarch5,
             account,
             QString::fromLatin1(line.code),
             QStringLiteral("AD ") + QString::fromLatin1(line.code),
             QString::fromLatin1(line.unit),
             line.quantity,
             line.price,
             amount,
             line.vat,
             vat,
             amount,
             amount + vat,
             line.quantity,
             amount,
             note ? line.multiplier : 0.0,
             QString::fromLatin1(line.code),
             line.quantity * line.multiplier,
             note ? amount : 0.0,
             line.quantity});
    }
}

struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables(
            {"irsstkfis", "irsstkdet", "kirilimirsaliye", "kirilimfatura", "log", "silinenurunler", "cop"});
        insertCard(
            "KL", "AD KL",
            {{"BIRIM", "ADET"}, {"2BIRIM", "KOLI"}, {"2BIRIMMIKTAR", 12.0}, {"KDV", 18.0}, {"REZERV", 25.0}});
        insertCard("MN", "AD MN", {{"BIRIM", "KG"}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
        insertAccount(200, "MÜŞTERİ B", {{"DOVIZCINSI", "TL"}});
    }

    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }};
    }

    std::unique_ptr<DocumentEditor> invoice(const InvoicingMode& mode) {
        auto editor = zitra::invoicing::makeInvoicingEditor(testDatabase(), mode, login());
        return started(std::move(editor));
    }

    std::unique_ptr<DocumentEditor> purchaseOrderInvoice(double source) {
        return started(zitra::invoicing::makePurchaseOrderInvoicingEditor(testDatabase(), source, login()));
    }

    static std::unique_ptr<DocumentEditor> started(std::unique_ptr<DocumentEditor> editor) {
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(100).found);
        editor->appendLine();
        return editor;
    }

    CommandResult save(DocumentEditor& editor) { return slipSave(editor, services()); }
    CommandResult remove(DocumentEditor& editor) {
        prompter.expectQuestion(QStringLiteral("Faturayı Silmek İstiyormusunuz ?"), Answer::Yes);
        return slipDelete(editor, services());
    }
};

// Every document of the type the picker lists for the account, ticked and brought in.
int bring(DocumentEditor& editor, BringInMode mode, double type) {
    const BringInSources found =
        searchSources(testDatabase(), mode, {company(), type, 100, QDate(2026, 3, 1), QDate(2026, 3, 10)});
    std::vector<int> all(found.headers.size());
    std::iota(all.begin(), all.end(), 0);
    return transferSources(editor, -1, mode, type, found, all).linesAdded;
}

const QStringList kTables{"stkfis", "stkdet", "irsstkfis",   "irsstkdet", "kirilimirsaliye",
                          "stok",   "firma",  "carihareket", "cop"};

}  // namespace

TEST(InvoicingProfile, theModesCaptionsTemplatesSidesAndSources) {
    const struct {
        double type;
        double requested;
        double source;
        const char* caption;
        const char* printTemplate;
        const char* designTemplate;
        bool debit;
        StockSide side;
        bool risk;
        bool orders;  // F7 offered
    } cases[] = {
        {10, 0, 220, "Alış  İrsaliyesi Faturalaştır", "SatisFaturasi.prt", "SatisFaturasi.prt", false,
         StockSide::Entry, false, false},
        {11, 230, 221, "Alış İade İrsaliyesi Faturalaştır", "alisiadefaturasi.prt", "alisiadefaturasi.prt",
         true, StockSide::Exit, false, false},
        {20, 230, 230, "Satış Siparişleri Faturalaştır", "SatisFaturasiIrsaliyeli.prt", "SatisFaturasi.prt",
         true, StockSide::Exit, true, true},
        {20, 222, 222, "Satış irsaliyesi Faturalaştır", "SatisFaturasiIrsaliyeli.prt", "SatisFaturasi.prt",
         true, StockSide::Exit, true, false},
        {20, 232, 232, "Verilen Teklifleri Faturalaştır", "SatisFaturasiIrsaliyeli.prt", "SatisFaturasi.prt",
         true, StockSide::Exit, true, false},
        {21, 0, 223, "Satış İade İrsaliyesi Faturalaştır", "SatisFaturasi.prt", "satisiadefaturasi.prt",
         false, StockSide::Entry, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const InvoicingMode mode = zitra::invoicing::invoicingMode(c.type, c.requested);
        EXPECT_EQ(mode.sourceType, c.source);
        const DocumentProfile p = zitra::invoicing::invoicingProfile(mode);
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(p.printTemplate, QString::fromUtf8(c.printTemplate));
        // The company prints LAZER: the print and the design open their graphic templates.
        const auto editor = zitra::invoicing::makeInvoicingEditor(testDatabase(), mode, login());
        EXPECT_EQ(documentTemplateFile(*editor, InvoiceOutput::Graphic),
                  QStringLiteral("WINRAPOR\\") + QString::fromUtf8(c.printTemplate));
        EXPECT_EQ(documentDesignFile(*editor, InvoiceOutput::Graphic),
                  QStringLiteral("WINRAPOR\\") + QString::fromUtf8(c.designTemplate));
        EXPECT_EQ(documentOutput(*editor), InvoiceOutput::Graphic);
        EXPECT_EQ(p.movementText, QString::number(c.type));
        EXPECT_EQ(p.ledgerDebit, c.debit);
        EXPECT_EQ(stockSideOf(p.stock), c.side);
        EXPECT_EQ(p.riskCheck, c.risk);
        EXPECT_TRUE(p.paymentSlips.empty());
        EXPECT_EQ(p.audit, AuditRows::None);
        EXPECT_FALSE(movesAccountTotals(p.ledger));
        bool offered = false;
        for (const EditorAction& action : p.actions)
            if (action.command == EditorCommand::Orders)
                offered = action.visible;
        EXPECT_EQ(offered, c.orders);
    }
}

// A sales order of 10 KOLI (12 ADET each) at 120: the invoice books the goods out, takes the order's open
// quantity off the card, posts the total to the ledger alone and closes the order; the delete takes it all
// back. The card's margin (REZERV) is never touched.
TEST(InvoicingSave, anOrderIsBookedPostedMarkedAndGivenBackByTheDelete) {
    const struct {
        double quantity;
        double out;
        double value;
        double posted;
    } cases[] = {{10, 120, 1200, 1416}, {8, 96, 960, 1132.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        Fixture f;
        insertDocument(230, 1, 7, {{"KL", "KOLI", 10, 120, 18, 12}});
        testDatabase().exec(QStringLiteral("UPDATE stok SET SIPARIS = 120 WHERE KODU = 'KL'"));
        auto invoice = f.invoice({20, 230});
        ASSERT_EQ(bring(*invoice, BringInMode::Orders, 230), 1);
        EXPECT_DOUBLE_EQ(source(230, 1).kalan, 2) << "reserved while the window holds it";
        if (c.quantity != 10) {
            invoice->lines()[0].set("MIKTAR", c.quantity);
            invoice->lineLookupCell(0, QStringLiteral("MIKTAR"));
        }
        ASSERT_TRUE(f.save(*invoice).done()) << f.save(*invoice).message.toStdString();
        const double number = invoice->header().num("FATNO");
        EXPECT_DOUBLE_EQ(card("CIKMIK"), c.out);
        EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), c.value);
        EXPECT_DOUBLE_EQ(card("SIPARIS"), 0);
        EXPECT_DOUBLE_EQ(card("REZERV"), 25);
        const auto posted = testDatabase().rows(
            QStringLiteral("SELECT BORC, ALACAK, BNO FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = '20'"),
            {company()});
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_DOUBLE_EQ(posted[0].value("BORC").toDouble(), c.posted);
        EXPECT_EQ(posted[0].value("BNO").toString(), QStringLiteral("B"));
        EXPECT_DOUBLE_EQ(value("SELECT COALESCE(BORC, 0) + COALESCE(ALACAK, 0) FROM firma"), 0)
            << "the account card is not moved";
        EXPECT_DOUBLE_EQ(source(230, 1).kalan, 1);
        EXPECT_DOUBLE_EQ(source(230, 1).fatno, number);
        EXPECT_DOUBLE_EQ(value("SELECT FATNO FROM irsstkdet WHERE FISTUR = 230"), number);
        EXPECT_DOUBLE_EQ(value("SELECT Kalan FROM stkfis WHERE FISTUR = 20"), 1) << "made by the invoicing";

        ASSERT_TRUE(f.remove(*invoice).done());
        EXPECT_DOUBLE_EQ(card("CIKMIK"), 0);
        EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 0);
        EXPECT_DOUBLE_EQ(card("SIPARIS"), 120);
        EXPECT_DOUBLE_EQ(card("REZERV"), 25);
        EXPECT_EQ(source(230, 1).kalan, 0);
        EXPECT_EQ(source(230, 1).fatno, 0);
        EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM carihareket"), 0);
        EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM stkfis"), 0);
        invoice->close();
    }
}

// A note booked its goods: invoiced unchanged it moves no card (the card row is not written at all), and it
// is the note that is marked, not an order of the same number, date and account.
TEST(InvoicingSave, aBookedNoteMovesNoCardAndOnlyTheNoteIsMarked) {
    Fixture f;
    insertDocument(222, 1, 5, {{"KL", "KOLI", 10, 120, 18, 12}});
    insertDocument(230, 2, 5, {{"KL", "KOLI", 3, 120, 18, 12}});
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET CIKMIK = 120, CIKISLARINTUTARI = 1200 WHERE KODU = 'KL'"));
    const QStringList cards = tableSnapshot({QStringLiteral("stok")});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 120);
    EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 1200);
    expectSameColumns(cards, tableSnapshot({QStringLiteral("stok")}));
    EXPECT_DOUBLE_EQ(source(222, 1).kalan, 1);
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, invoice->header().num("FATNO"));
    EXPECT_DOUBLE_EQ(source(230, 2).kalan, 0) << "the order of the same number stays open";
    EXPECT_DOUBLE_EQ(source(230, 2).fatno, 0);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO <> 0"), 1);
    invoice->close();
}

// An invoice locks the notes it draws on and no other: while one clerk's save of note 1 holds its locks,
// another program locks note 2 of the same type, date and account at once.
TEST(InvoicingSave, theSaveLocksOnlyTheNotesItInvoices) {
    Fixture f;
    insertDocument(222, 1, 1, {{"KL", "KOLI", 10, 120, 18, 12}});
    insertDocument(222, 2, 2, {{"KL", "KOLI", 4, 120, 18, 12}});
    // The clerk's save waits just before its first mark, the notes it draws on locked.
    zitra::testing::StatementHold hold(
        [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE irsstkfis f ")); });
    CommandResult first;
    std::thread clerk([&] {
        auto connection = zitra::testing::openConnection(QStringLiteral("invoicing-clerk"));
        auto invoice =
            Fixture::started(zitra::invoicing::makeInvoicingEditor(*connection, {20, 222}, login()));
        const BringInSources found =
            searchSources(*connection, BringInMode::DispatchNotes, {company(), 222, 100, kMarch5, kMarch5});
        std::vector<int> noteOne;
        for (std::size_t i = 0; i < found.headers.size(); ++i)
            if (found.headers[i].value("FISNO").toDouble() == 1)
                noteOne.push_back(int(i));
        EXPECT_EQ(transferSources(*invoice, -1, BringInMode::DispatchNotes, 222, found, noteOne).linesAdded,
                  1);
        connection->setStatementHook(hold.hook());
        first = slipSave(*invoice, f.services());
        connection->setStatementHook({});
        invoice->close();
    });
    ASSERT_TRUE(hold.waitUntilHeld());
    QString refused;
    try {
        zitra::db::Transaction other(testDatabase());
        testDatabase().rows(
            QStringLiteral("SELECT FISNO FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = 222 AND "
                           "FISNO = 2 FOR UPDATE NOWAIT"),
            {company()});
    } catch (const zitra::db::DbError& error) {
        refused = error.message();
    }
    hold.release();
    clerk.join();
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_TRUE(first.done()) << first.message.toStdString();
    EXPECT_DOUBLE_EQ(source(222, 1).kalan, 1);
    EXPECT_DOUBLE_EQ(source(222, 2).kalan, 0);
}

// Two windows brought the same note: the first save invoices it, the second is refused with nothing written.
// Saved again, the first invoice keeps its own note.
TEST(InvoicingSave, aNoteTwoWindowsBroughtIsInvoicedOnce) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 4, 10, 0, 1}});
    auto first = f.invoice({20, 222});
    auto second = f.invoice({20, 222});
    ASSERT_EQ(bring(*first, BringInMode::DispatchNotes, 222), 1);
    ASSERT_EQ(bring(*second, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*first).done());
    const QStringList before = tableSnapshot(kTables);
    const CommandResult refused = f.save(*second);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message,
              QStringLiteral("5 Nolu Belge Başka Bir Faturaya Aktarılmış. Fatura Kaydedilmedi."));
    EXPECT_EQ(tableSnapshot(kTables), before);
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, first->header().num("FATNO"));

    // The first invoice, opened again and saved with another number, still holds its note.
    first->close();
    auto reopened = zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
    ASSERT_TRUE(reopened->openExisting(first->header().num("FISNO"), 100));
    reopened->header().set("FATNO", 9001.0);
    ASSERT_TRUE(f.save(*reopened).done()) << f.save(*reopened).message.toStdString();
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, 9001);
    EXPECT_DOUBLE_EQ(value("SELECT FATNO FROM irsstkdet WHERE FISTUR = 222"), 9001);
    ASSERT_TRUE(f.remove(*reopened).done());
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, 0);
    EXPECT_DOUBLE_EQ(source(222, 1).kalan, 0);
    second->close();
    reopened->close();
}

// A delete opens only what its stored lines drew on and still carry its number: a note another invoice took
// since stays with that invoice.
TEST(InvoicingDelete, aSourceMarkedByAnotherInvoiceStaysMarked) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 4, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET FATNO = 777"));
    ASSERT_TRUE(f.remove(*invoice).done());
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, 777);
    EXPECT_DOUBLE_EQ(source(222, 1).kalan, 1);
    invoice->close();
}

// Purchase orders of 10 and 5: each order line keeps what the invoice draws from it and nothing is left; the
// goods come in, the supplier is credited in the ledger alone; the delete opens both orders again.
TEST(PurchaseOrderInvoicing, eachOrderLineKeepsWhatTheInvoiceDrawsFromIt) {
    Fixture f;
    insertDocument(231, 1, 1, {{"MN", "KG", 10, 3, 0, 1}});
    insertDocument(231, 2, 2, {{"MN", "KG", 5, 3, 0, 1}});
    auto invoice = f.purchaseOrderInvoice(231);
    ASSERT_EQ(bring(*invoice, BringInMode::Orders, 231), 2);
    // The empty entry line the grid held gave its number back when the bring-in dropped it.
    ASSERT_EQ(invoice->lines().size(), 2u);
    EXPECT_DOUBLE_EQ(invoice->lines()[0].num("SIRA"), 1);
    EXPECT_DOUBLE_EQ(invoice->lines()[1].num("SIRA"), 2);
    invoice->header().set("DEPOKODU", 1.0);
    ASSERT_TRUE(f.save(*invoice).done()) << f.save(*invoice).message.toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT MIN(SIRA) FROM stkdet WHERE FISTUR = 10"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT MAX(SIRA) FROM stkdet WHERE FISTUR = 10"), 2);
    const auto drawn = testDatabase().rows(
        QStringLiteral("SELECT BMIKTAR, FARK, FATNO FROM irsstkdet WHERE FISTUR = 231 ORDER BY IRSNO"));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn[0].value("BMIKTAR").toDouble(), 10);
    EXPECT_DOUBLE_EQ(drawn[1].value("BMIKTAR").toDouble(), 5);
    EXPECT_DOUBLE_EQ(drawn[0].value("FARK").toDouble(), 0);
    EXPECT_DOUBLE_EQ(drawn[1].value("FARK").toDouble(), 0);
    EXPECT_DOUBLE_EQ(source(231, 1).kalan, 1);
    EXPECT_DOUBLE_EQ(source(231, 2).kalan, 1);
    EXPECT_DOUBLE_EQ(card("GIRMIK", "MN"), 15);
    EXPECT_DOUBLE_EQ(card("REZERV", "MN"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '10' AND BNO = 'A'"), 45);
    EXPECT_DOUBLE_EQ(value("SELECT COALESCE(BORC, 0) + COALESCE(ALACAK, 0) FROM firma"), 0);

    ASSERT_TRUE(f.remove(*invoice).done());
    const auto reopened = testDatabase().rows(QStringLiteral(
        "SELECT BMIKTAR, FARK, FATNO, MIKTAR FROM irsstkdet WHERE FISTUR = 231 ORDER BY IRSNO"));
    for (const QVariantMap& row : reopened) {
        EXPECT_DOUBLE_EQ(row.value("BMIKTAR").toDouble(), 0);
        EXPECT_DOUBLE_EQ(row.value("FARK").toDouble(), row.value("MIKTAR").toDouble());
        EXPECT_DOUBLE_EQ(row.value("FATNO").toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(source(231, 1).kalan, 0);
    EXPECT_DOUBLE_EQ(source(231, 2).kalan, 0);
    EXPECT_DOUBLE_EQ(card("GIRMIK", "MN"), 0);
    invoice->close();
}

// A note line split in sizes brings its rows: the invoice stores them under its own number and line, the
// note's rows are marked invoiced, and the delete takes the invoice's rows away again.
TEST(InvoicingSave, theVariantRowsOfABroughtNoteLineAreKeptWithTheInvoice) {
    Fixture f;
    insertDocument(222, 1, 1, {{"KL", "ADET", 5, 10, 0, 1}});
    for (const auto& [ksira, size, quantity] : {std::tuple{1.0, "S", 2.0}, std::tuple{2.0, "M", 3.0}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, SIRA, KSIRA, "
                           "MALKODU, VARIANT1ADI, VARIANTMIKTAR, FATNO) VALUES (?, 222, 1, 1, ?, 1, ?, 'KL', "
                           "?, ?, 0)"),
            {company(), kMarch5, ksira, QString::fromLatin1(size), quantity});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    invoice->header().set("DEPOKODU", 1.0);
    const double line = invoice->lines()[0].num("SIRA");
    ASSERT_TRUE(f.save(*invoice).done());
    const auto rows =
        testDatabase().rows(QStringLiteral("SELECT FISNO, SIRA, VARIANT1ADI, VARIANTMIKTAR FROM "
                                           "kirilimfatura WHERE FISTUR = 20 ORDER BY KSIRA"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("VARIANT1ADI").toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(rows[1].value("VARIANTMIKTAR").toDouble(), 3);
    for (const QVariantMap& row : rows) {
        EXPECT_DOUBLE_EQ(row.value("FISNO").toDouble(), invoice->header().num("FISNO"));
        EXPECT_DOUBLE_EQ(row.value("SIRA").toDouble(), line);
    }
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM kirilimirsaliye WHERE FATNO = ? AND FISTAR = ?",
                           {invoice->header().num("FATNO"), invoice->header().value("FISTAR")}),
                     2);

    ASSERT_TRUE(f.remove(*invoice).done());
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM kirilimfatura"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM kirilimirsaliye WHERE FATNO = 0"), 2);
    invoice->close();
}

// What one save marks on the notes it draws on, notes of several lines with their sizes among them: each
// note's header and every variant row of the note take the invoice's number and date once; of the lines,
// those the invoice still draws on, and no line taken off the invoice before the save, nor any row of a
// note it never brought.
TEST(InvoicingSave, theNotesTheirVariantRowsAndOnlyTheLinesDrawnAreMarked) {
    Fixture f;
    insertDocument(222, 1, 1, {{"KL", "ADET", 5, 10, 0, 1}, {"MN", "KG", 2, 10, 0, 1}});
    insertDocument(222, 2, 2, {{"KL", "ADET", 4, 10, 0, 1}, {"MN", "KG", 3, 10, 0, 1}});
    insertDocument(222, 3, 3, {{"KL", "ADET", 1, 10, 0, 1}}, 200);
    // Sizes on both lines of note 1 and on the first of note 2; the other account's note has its own.
    for (const auto& [fisno, sira, ksira] :
         {std::tuple{1.0, 1.0, 1.0}, std::tuple{1.0, 1.0, 2.0}, std::tuple{1.0, 2.0, 1.0},
          std::tuple{1.0, 2.0, 2.0}, std::tuple{1.0, 2.0, 3.0}, std::tuple{2.0, 1.0, 1.0},
          std::tuple{3.0, 1.0, 1.0}})
        testDatabase().exec(
            QStringLiteral("INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, SIRA, KSIRA, "
                           "MALKODU, VARIANT1ADI, VARIANTMIKTAR, FATNO) VALUES (?, 222, ?, ?, ?, ?, ?, 'KL', "
                           "'S', 1, 0)"),
            {company(), fisno, fisno, kMarch5, sira, ksira});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 4);
    // The second note's MN line goes before the save.
    int dropped = -1;
    for (std::size_t i = 0; i < invoice->lines().size(); ++i)
        if (invoice->lines()[i].num("IRSNO") == 2 &&
            invoice->lines()[i].text("MALKODU") == QLatin1String("MN"))
            dropped = int(i);
    ASSERT_GE(dropped, 0);
    invoice->removeLine(dropped);
    invoice->header().set("DEPOKODU", 1.0);
    ASSERT_TRUE(f.save(*invoice).done());
    const double fatno = invoice->header().num("FATNO");
    const QVariant date = invoice->header().value("FISTAR");

    const auto headers = testDatabase().rows(QStringLiteral(
        "SELECT FISNO, FATNO, FISTAR, Kalan, ACIKLAMA FROM irsstkfis WHERE FISTUR = 222 ORDER BY FISNO"));
    ASSERT_EQ(headers.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(headers[i].value("FATNO").toDouble(), fatno) << i;
        EXPECT_EQ(headers[i].value("FISTAR"), date) << i;
        EXPECT_DOUBLE_EQ(headers[i].value("Kalan").toDouble(), 1) << i;
        EXPECT_EQ(headers[i].value("ACIKLAMA").toString(),
                  QStringLiteral("10.03.2026 Tarihli %1 Nolu Fatura ile  Faturalaştırılmıştır.")
                      .arg(numberText(fatno)));
    }
    EXPECT_DOUBLE_EQ(headers[2].value("FATNO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(headers[2].value("Kalan").toDouble(), 0);

    // FISNO, SIRA and whether the row is marked (the invoice's number and date on it).
    const auto marks = [&](const char* table) {
        std::vector<std::tuple<double, double, bool>> found;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral(
                     "SELECT FISNO, SIRA, FATNO, FISTAR FROM %1 WHERE FISTUR = 222 ORDER BY FISNO, "
                     "SIRA%2")
                     .arg(QLatin1String(table),
                          QLatin1String(table) == QLatin1String("kirilimirsaliye") ? ", KSIRA" : "")))
            found.emplace_back(row.value("FISNO").toDouble(), row.value("SIRA").toDouble(),
                               row.value("FATNO").toDouble() == fatno && row.value("FISTAR") == date);
        return found;
    };
    using Mark = std::tuple<double, double, bool>;
    EXPECT_EQ(marks("irsstkdet"),
              (std::vector<Mark>{{1, 1, true}, {1, 2, true}, {2, 1, true}, {2, 2, false}, {3, 1, false}}));
    EXPECT_EQ(marks("kirilimirsaliye"), (std::vector<Mark>{{1, 1, true},
                                                           {1, 1, true},
                                                           {1, 2, true},
                                                           {1, 2, true},
                                                           {1, 2, true},
                                                           {2, 1, true},
                                                           {3, 1, false}}));
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FISNO = 2 AND SIRA = 2 AND FATNO = 0 AND "
                           "FISTAR = ?",
                           {kMarch5}),
                     1)
        << "the line taken off keeps its own date";
    invoice->close();
}

// Another account's note of the same number and date is another document: the save marks nothing of it, not
// its header, nor its lines, nor its variant rows.
TEST(InvoicingSave, anotherAccountsNoteOfTheSameNumberAndDateIsLeftAsItIs) {
    Fixture f;
    insertDocument(222, 1, 7, {{"KL", "ADET", 5, 10, 0, 1}});
    insertDocument(222, 2, 7, {{"KL", "ADET", 3, 10, 0, 1}}, 200);
    for (double fisno : {1.0, 2.0})
        testDatabase().exec(
            QStringLiteral("INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, SIRA, KSIRA, "
                           "MALKODU, VARIANT1ADI, VARIANTMIKTAR, FATNO) VALUES (?, 222, ?, 7, ?, 1, 1, 'KL', "
                           "'S', 1, 0)"),
            {company(), fisno, kMarch5});
    // Every row of the other account's note, column by column.
    const auto otherNote = [] {
        QStringList rows;
        for (const char* table : {"irsstkfis", "irsstkdet", "kirilimirsaliye"})
            for (const QVariantMap& row : testDatabase().rows(
                     QStringLiteral("SELECT * FROM %1 WHERE FISNO = 2").arg(QLatin1String(table))))
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    rows << QLatin1String(table) + u'.' + it.key() + u'=' +
                                (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
        return rows.join(u'\n').toStdString();
    };
    const std::string other = otherNote();
    ASSERT_FALSE(other.empty());
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    invoice->header().set("DEPOKODU", 1.0);
    ASSERT_TRUE(f.save(*invoice).done());
    const double fatno = invoice->header().num("FATNO");
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, fatno);
    EXPECT_DOUBLE_EQ(value("SELECT FATNO FROM irsstkdet WHERE FISNO = 1"), fatno);
    EXPECT_DOUBLE_EQ(value("SELECT FATNO FROM kirilimirsaliye WHERE FISNO = 1"), fatno);
    EXPECT_EQ(otherNote(), other);
    invoice->close();
}

// Notes 5 of the 5th and 6 of the 6th drawn together, beside note 6 of the 5th that another invoice took: the
// number of one note and the date of the other name none of them, and that note is neither refused nor
// marked.
TEST(InvoicingSave, theNumberOfOneNoteWithTheDateOfAnotherIsNeitherOfThem) {
    Fixture f;
    const QDate march6(2026, 3, 6);
    insertDocument(222, 1, 5, {{"KL", "ADET", 5, 10, 0, 1}});
    insertDocument(222, 2, 6, {{"MN", "KG", 2, 10, 0, 1}});
    insertDocument(222, 3, 6, {{"KL", "ADET", 1, 10, 0, 1}});
    for (const char* table : {"irsstkfis", "irsstkdet"})
        testDatabase().exec(
            QStringLiteral("UPDATE %1 SET IRSTAR = ? WHERE FISNO = 2").arg(QLatin1String(table)), {march6});
    for (const char* table : {"irsstkfis", "irsstkdet"})
        testDatabase().exec(
            QStringLiteral("UPDATE %1 SET FATNO = 777 WHERE FISNO = 3").arg(QLatin1String(table)));
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET Kalan = 1 WHERE FISNO = 3"));
    const QStringList taken = tableSnapshot({QStringLiteral("irsstkfis"), QStringLiteral("irsstkdet")})
                                  .filter(QRegularExpression(QStringLiteral("\\|FISNO=3\\|")));
    ASSERT_EQ(taken.size(), 2);
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 2);
    invoice->header().set("DEPOKODU", 1.0);
    const CommandResult saved = f.save(*invoice);
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    const double fatno = invoice->header().num("FATNO");
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, fatno);
    EXPECT_DOUBLE_EQ(source(222, 2).fatno, fatno);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO = ?", {fatno}), 2);
    EXPECT_EQ(tableSnapshot({QStringLiteral("irsstkfis"), QStringLiteral("irsstkdet")})
                  .filter(QRegularExpression(QStringLiteral("\\|FISNO=3\\|"))),
              taken);
    invoice->close();
}

// Note 5 and order 6 drawn together, beside order 5 and note 6 of the same account and date: each type's
// number marks its own document, and the two not drawn stay open.
TEST(InvoicingSave, aNoteAndAnOrderDrawnTogetherMarkNoDocumentOfTheOtherType) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 4, 10, 0, 1}});
    insertDocument(230, 2, 6, {{"MN", "KG", 2, 10, 0, 1}});
    // Each type keys its documents by numbers of its own: the order and the note not drawn share theirs with
    // the note and the order drawn.
    insertDocument(230, 1, 5, {{"MN", "KG", 1, 10, 0, 1}});
    insertDocument(222, 2, 6, {{"MN", "KG", 3, 10, 0, 1}});
    const auto open = [] {
        return tableSnapshot({QStringLiteral("irsstkfis"), QStringLiteral("irsstkdet")})
            .filter(QRegularExpression(QStringLiteral("(FISNO=1\\|.*FISTUR=230|FISNO=2\\|.*FISTUR=222)\\|")));
    };
    const QStringList before = open();
    ASSERT_EQ(before.size(), 4);
    auto invoice = f.invoice({20, 222});
    const BringInSources notes =
        searchSources(testDatabase(), BringInMode::DispatchNotes, {company(), 222, 100, kMarch5, kMarch5});
    const BringInSources orders =
        searchSources(testDatabase(), BringInMode::Orders, {company(), 230, 100, kMarch5, kMarch5});
    const auto numbered = [](const BringInSources& found, double fisno) {
        std::vector<int> chosen;
        for (std::size_t i = 0; i < found.headers.size(); ++i)
            if (found.headers[i].value("FISNO").toDouble() == fisno)
                chosen.push_back(int(i));
        return chosen;
    };
    ASSERT_EQ(
        transferSources(*invoice, -1, BringInMode::DispatchNotes, 222, notes, numbered(notes, 1)).linesAdded,
        1);
    ASSERT_EQ(transferSources(*invoice, -1, BringInMode::Orders, 230, orders, numbered(orders, 2)).linesAdded,
              1);
    invoice->header().set("DEPOKODU", 1.0);
    const CommandResult saved = f.save(*invoice);
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    const double fatno = invoice->header().num("FATNO");
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, fatno);
    EXPECT_DOUBLE_EQ(source(230, 2).fatno, fatno);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO = ?", {fatno}), 2);
    EXPECT_EQ(open(), before);
    invoice->close();
}

// Among twenty notes of the account, the save that invoices two of them locks and marks their rows through
// the keys that find them: the headers by their numbers' index, then the headers, their variant rows and
// their lines by the primary keys of the headers locked, no table read whole.
TEST(InvoicingSave, theMarksReadTheDrawnNotesByTheirKeys) {
    Fixture f;
    for (double fisno = 1; fisno <= 20; ++fisno) {
        insertDocument(222, fisno, 100 + fisno, {{"KL", "ADET", 5, 10, 0, 1}, {"MN", "KG", 2, 10, 0, 1}});
        testDatabase().exec(
            QStringLiteral("INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, SIRA, KSIRA, "
                           "MALKODU, VARIANT1ADI, VARIANTMIKTAR, FATNO) VALUES (?, 222, ?, ?, ?, 1, 1, 'KL', "
                           "'S', 1, 0)"),
            {company(), fisno, 100 + fisno, kMarch5});
    }
    auto invoice = f.invoice({20, 222});
    const BringInSources found =
        searchSources(testDatabase(), BringInMode::DispatchNotes, {company(), 222, 100, kMarch5, kMarch5});
    std::vector<int> chosen;
    for (std::size_t i = 0; i < found.headers.size(); ++i)
        if (const double fisno = found.headers[i].value("FISNO").toDouble(); fisno == 7 || fisno == 8)
            chosen.push_back(int(i));
    ASSERT_EQ(transferSources(*invoice, -1, BringInMode::DispatchNotes, 222, found, chosen).linesAdded, 4);
    invoice->header().set("DEPOKODU", 1.0);
    const auto ran =
        zitra::testing::statementsRun(testDatabase(), [&] { ASSERT_TRUE(f.save(*invoice).done()); });
    // The tables each statement reads, by alias, with the index it reads them by.
    const auto tablesRead = [](const zitra::testing::RanStatement& statement) {
        QStringList read;
        for (const QString& table : zitra::testing::indexesRead(testDatabase(), statement))
            if (table.startsWith(QLatin1String("f:")) || table.startsWith(QLatin1String("k:")) ||
                table.startsWith(QLatin1String("d:")))
                read << table;
        read.sort();
        return read.join(u' ').toStdString();
    };
    std::map<QString, std::string> marks;
    for (const auto& statement : ran)
        for (const char* start : {"SELECT f.FISTUR", "UPDATE irsstkfis f", "UPDATE irsstkdet d"})
            if (statement.sql.startsWith(QLatin1String(start)))
                marks[QString::fromLatin1(start)] = tablesRead(statement);
    EXPECT_EQ(marks[QStringLiteral("SELECT f.FISTUR")], "f:ix_sirkod_fistur_irsno k:PRIMARY");
    EXPECT_EQ(marks[QStringLiteral("UPDATE irsstkfis f")], "f:PRIMARY k:PRIMARY");
    EXPECT_EQ(marks[QStringLiteral("UPDATE irsstkdet d")], "d:PRIMARY");
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO <> 0"), 4);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM kirilimirsaliye WHERE FATNO <> 0"), 2);
    invoice->close();
}

// The lock of the notes tells which of them have variant rows: notes with none are marked without reading
// the variant rows' table, and a note's every variant row is marked whether or not the other notes have some.
TEST(InvoicingSave, notesWithAndWithoutVariantRowsAreEachMarkedWhole) {
    struct Case {
        const char* name;
        std::vector<double> withVariants;  // the notes (FISNO) given two variant rows each
        bool variantsRead;                 // whether the headers' mark reads the variant rows' table
    };
    for (const Case& c :
         {Case{"none", {}, false}, Case{"one of two", {2}, true}, Case{"both", {1, 2}, true}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (double fisno : {1.0, 2.0})
            insertDocument(222, fisno, 10 + fisno, {{"KL", "ADET", 5, 10, 0, 1}, {"MN", "KG", 2, 10, 0, 1}});
        for (double fisno : c.withVariants)
            for (double ksira : {1.0, 2.0})
                testDatabase().exec(
                    QStringLiteral(
                        "INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, SIRA, "
                        "KSIRA, MALKODU, VARIANT1ADI, VARIANTMIKTAR, FATNO) VALUES (?, 222, ?, ?, ?, "
                        "1, ?, 'KL', 'S', 1, 0)"),
                    {company(), fisno, 10 + fisno, kMarch5, ksira});
        auto invoice = f.invoice({20, 222});
        ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 4);
        invoice->header().set("DEPOKODU", 1.0);
        const auto ran =
            zitra::testing::statementsRun(testDatabase(), [&] { ASSERT_TRUE(f.save(*invoice).done()); });
        bool marked = false, variantsRead = false;
        for (const auto& statement : ran)
            if (statement.sql.startsWith(QLatin1String("UPDATE irsstkfis f"))) {
                marked = true;
                for (const QString& table : zitra::testing::indexesRead(testDatabase(), statement))
                    variantsRead = variantsRead || table.startsWith(QLatin1String("k:"));
            }
        EXPECT_TRUE(marked);
        EXPECT_EQ(variantsRead, c.variantsRead);
        const double fatno = invoice->header().num("FATNO");
        for (const char* table : {"irsstkfis", "irsstkdet", "kirilimirsaliye"})
            EXPECT_DOUBLE_EQ(
                value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISTUR = 222 AND (FATNO <> ? OR "
                                     "FISTAR <> ?)")
                          .arg(QLatin1String(table)),
                      {fatno, QDate(2026, 3, 10)}),
                0)
                << table;
        EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM kirilimirsaliye WHERE FATNO = ?", {fatno}),
                         2.0 * double(c.withVariants.size()));
        EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO = ?", {fatno}), 4);
        invoice->close();
    }
}

// An invoice saved again that draws on no note any more opens the notes its stored lines drew on, and marks
// nothing.
TEST(InvoicingSave, anInvoiceThatNoLongerDrawsOnANoteOpensItAndMarksNothing) {
    Fixture f;
    insertDocument(222, 1, 1, {{"KL", "ADET", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    invoice->header().set("DEPOKODU", 1.0);
    ASSERT_TRUE(f.save(*invoice).done());
    const double fatno = invoice->header().num("FATNO");
    ASSERT_DOUBLE_EQ(source(222, 1).fatno, fatno);
    {
        zitra::db::Transaction transaction(testDatabase());
        EXPECT_FALSE(claimSources(testDatabase(), {company(), {222, 230}, nullptr}, invoice->header(), {},
                                  invoice->lines(), fatno));
        transaction.commit();
    }
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, 0);
    EXPECT_DOUBLE_EQ(source(222, 1).kalan, 0);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM irsstkdet WHERE FATNO <> 0"), 0);
    invoice->close();
}

// The invoice of purchase orders prints on the text template whatever the company prints on, counts its
// prints in POSZISYON (stored by the next save) and leaves the amount left and the balances alone.
TEST(PurchaseOrderInvoicing, printsOnTheTextTemplateAndCountsInPoszisyon) {
    Fixture f;
    insertDocument(231, 1, 1, {{"MN", "KG", 10, 3, 0, 1}});
    auto invoice = f.purchaseOrderInvoice(231);
    ASSERT_EQ(bring(*invoice, BringInMode::Orders, 231), 1);
    invoice->header().set("DEPOKODU", 1.0);
    invoice->header().set("Alinan", 70.0);
    const double odm = invoice->header().num("ODM");
    EXPECT_EQ(documentOutput(*invoice), InvoiceOutput::Text);
    EXPECT_EQ(documentTemplateFile(*invoice, documentOutput(*invoice)),
              QStringLiteral("RAPOR\\AlisFaturasiIrsaliyeli.prt"));
    EXPECT_EQ(documentDesignFile(*invoice, documentOutput(*invoice)),
              QStringLiteral("RAPOR\\AlisFaturasiIrsaliyeli.prt"));

    ASSERT_TRUE(slipPrint(*invoice, f.prompter).done());
    EXPECT_DOUBLE_EQ(invoice->header().num("POSZISYON"), 1);
    EXPECT_DOUBLE_EQ(invoice->header().num("ODM"), odm);
    EXPECT_DOUBLE_EQ(invoice->header().num("Kalan"), 0);
    EXPECT_DOUBLE_EQ(invoice->header().num("Alinan"), 70);
    EXPECT_DOUBLE_EQ(invoice->header().num("GENTUT"), 30);
    EXPECT_FALSE(invoice->header().text("Yaziile").isEmpty());

    ASSERT_TRUE(f.save(*invoice).done());
    EXPECT_DOUBLE_EQ(value("SELECT POSZISYON FROM stkfis WHERE FISTUR = 10"), 1);
    f.prompter.expectQuestion("Bu Fatura daha önce 1 defa yazdırılmıştır. Tekrar yazdırmak istiyormusunuz?",
                              Answer::Yes);
    ASSERT_TRUE(slipPrint(*invoice, f.prompter).done());
    EXPECT_DOUBLE_EQ(invoice->header().num("POSZISYON"), 2);
    invoice->close();
}

// The account's ledger totals the invoice's template reads ("toplamlar") are those of the print's moment: a
// second print after another document shows the new balance. The invoice of purchase orders reads none.
TEST(InvoicingPrint, theTemplateReadsTheAccountsLedgerAsItStandsAtThePrint) {
    Fixture f;
    const auto post = [](double debit, double credit) {
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) "
                           "VALUES (?, 100, '20', ?, ?)"),
            {company(), debit, credit});
    };
    const auto totals = [](const DocumentEditor& invoice) {
        const zitra::report::DataSources data = invoiceSources(invoice);
        const zitra::report::ReportDataset* table = data.find(QStringLiteral("toplamlar"));
        return table ? std::optional<std::tuple<double, double, double>>{std::tuple{
                           table->value(0, table->fieldIndex(QStringLiteral("BORCLAR"))).toDouble(),
                           table->value(0, table->fieldIndex(QStringLiteral("ALACAKLAR"))).toDouble(),
                           table->value(0, table->fieldIndex(QStringLiteral("BAKIYE"))).toDouble()}}
                     : std::nullopt;
    };
    post(900, 0);
    insertDocument(222, 1, 5, {{"MN", "KG", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(slipPrint(*invoice, f.prompter).done());
    EXPECT_EQ(totals(*invoice), (std::tuple{900.0, 0.0, 900.0}));
    post(0, 250);
    f.prompter.expectQuestion("Bu Fatura daha önce 1 defa yazdırılmıştır. Tekrar yazdırmak istiyormusunuz?",
                              Answer::Yes);
    ASSERT_TRUE(slipPrint(*invoice, f.prompter).done());
    EXPECT_EQ(totals(*invoice), (std::tuple{900.0, 250.0, 650.0}));
    invoice->close();

    insertDocument(231, 2, 2, {{"MN", "KG", 10, 3, 0, 1}});
    auto orders = f.purchaseOrderInvoice(231);
    ASSERT_EQ(bring(*orders, BringInMode::Orders, 231), 1);
    EXPECT_EQ(totals(*orders), std::nullopt);
    orders->close();
}

// The risk counts the ledger as it would stand with this invoice at its new total: 900 owed and an invoice
// of 50 stay under a limit of 1000, on the first save and on an unchanged second one.
TEST(InvoicingSave, theRiskCountsTheInvoiceOnce) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 1000, BORC = 900"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK, "
                       "TUTAR, BNO) VALUES (?, 100, 99, '20', 900, 0, 900, 'B')"),
        {company()});
    insertDocument(222, 1, 5, {{"MN", "KG", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    auto again = zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
    ASSERT_TRUE(again->openExisting(invoice->header().num("FISNO"), 100));
    ASSERT_TRUE(f.save(*again).done());
    EXPECT_TRUE(f.prompter.questions().isEmpty());
    EXPECT_DOUBLE_EQ(value("SELECT BORC FROM firma"), 900);
    invoice->close();
    again->close();
}

TEST(InvoicingDelete, anInvoiceOfTheOrdinaryScreenIsNotDeletedHere) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET Kalan = 3"));
    const double number = invoice->header().num("FISNO");
    invoice->close();
    invoice = zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
    ASSERT_TRUE(invoice->openExisting(number, 100));
    const QStringList before = tableSnapshot(kTables);
    // Refused before the question: nothing is asked.
    const CommandResult refused = slipDelete(*invoice, f.services());
    EXPECT_EQ(refused.message,
              QStringLiteral("Normal Fatura Ekranında Kesilmiş Bir Faturayı Bu Ekranda Silemezsiniz"));
    EXPECT_TRUE(f.prompter.questions().isEmpty());
    EXPECT_EQ(tableSnapshot(kTables), before);
    invoice->close();
}

TEST(InvoicingDelete, anInvoiceTheOrdinaryScreenTookWhileTheQuestionStoodIsNotDeleted) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    f.prompter.expectQuestion(QStringLiteral("Faturayı Silmek İstiyormusunuz ?"), Answer::Yes);
    CommandServices services = f.services();
    QStringList before;
    // Another program gives the header its mark once the question was answered, before the delete runs.
    services.workStarts = [&before] {
        testDatabase().exec(QStringLiteral("UPDATE stkfis SET Kalan = 3"));
        before = tableSnapshot(kTables);
    };
    const CommandResult refused = slipDelete(*invoice, services);
    EXPECT_EQ(refused.message,
              QStringLiteral("Normal Fatura Ekranında Kesilmiş Bir Faturayı Bu Ekranda Silemezsiniz"));
    EXPECT_EQ(f.prompter.questions().size(), 1);
    EXPECT_EQ(tableSnapshot(kTables), before);
    invoice->close();
}

// A failed statement anywhere in a save or a delete leaves every table as it was.
TEST(InvoicingProvenWhole, everySaveAndDeleteLandsWholeOrNotAtAll) {
    const struct {
        const char* name;
        InvoicingMode mode;
        bool purchaseOrders;
        double sourceType;
        BringInMode picker;
    } cases[] = {
        {"note", {20, 222}, false, 222, BringInMode::DispatchNotes},
        {"order", {20, 230}, false, 230, BringInMode::Orders},
        {"offer", {20, 232}, false, 232, BringInMode::DispatchNotes},
        {"purchase order", {10, 231}, true, 231, BringInMode::Orders},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = [&c](Fixture& f) {
            insertDocument(c.sourceType, 1, 5, {{"KL", "KOLI", 2, 120, 18, 12}});
            auto editor = c.purchaseOrders ? f.purchaseOrderInvoice(c.sourceType) : f.invoice(c.mode);
            EXPECT_EQ(bring(*editor, c.picker, c.sourceType), 1);
            // The window lets its reservations go after the commit, outside the command's transaction: an
            // order brought is taken here as an open one, so that every statement counted is the command's.
            editor->orderReservations().release(testDatabase());
            editor->header().set("DEPOKODU", 1.0);
            return editor;
        };
        provenWhole<Fixture>(c.name, kTables, fresh,
                             [](Fixture& f, DocumentEditor& editor) { return f.save(editor); });
        provenWhole<Fixture>(
            c.name, kTables,
            [&fresh](Fixture& f) {
                auto editor = fresh(f);
                EXPECT_TRUE(f.save(*editor).done());
                return editor;
            },
            [](Fixture& f, DocumentEditor& editor) { return f.remove(editor); });
    }
}

// The notes an invoice drew on are the first account's: the invoice cannot be moved to another account, and
// nothing is written when it is tried.
TEST(InvoicingSave, anInvoiceOfNotesKeepsItsAccount) {
    Fixture f;
    insertDocument(222, 1, 5, {{"MN", "KG", 4, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    ASSERT_TRUE(f.save(*invoice).done());
    const double number = invoice->header().num("FISNO");
    invoice->close();
    auto reopened = zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
    ASSERT_TRUE(reopened->openExisting(number, 100));
    ASSERT_TRUE(reopened->accountEnter(200).found);
    const QStringList before = tableSnapshot(kTables);
    const CommandResult refused = f.save(*reopened);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(
        refused.message,
        QStringLiteral("Faturaya Aktarılmış İrsaliye/Sipariş Satırları Var. Cari Hesap Değiştirilemez."));
    EXPECT_EQ(tableSnapshot(kTables), before);
    reopened->close();
}

// A stored invoice of typed lines given another account lands whole or not at all: the ledger row moves to
// the new account.
TEST(InvoicingProvenWhole, aStoredInvoiceGivenAnotherAccount) {
    const auto loaded = [](Fixture& f) {
        auto invoice = f.invoice({20, 222});
        invoice->removeLine(0);  // the empty line the grid keeps
        typedLine(*invoice, "MN", "AD MN", "KG", 3, 10, 0);
        EXPECT_TRUE(f.save(*invoice).done());
        const double number = invoice->header().num("FISNO");
        invoice->close();
        auto reopened = zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
        EXPECT_TRUE(reopened->openExisting(number, 100));
        EXPECT_TRUE(reopened->accountEnter(200).found);
        return reopened;
    };
    provenWhole<Fixture>("account change", kTables, loaded,
                         [](Fixture& f, DocumentEditor& editor) { return f.save(editor); });
    Fixture f;
    auto moved = loaded(f);
    ASSERT_TRUE(f.save(*moved).done());
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 100"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT BORC FROM carihareket WHERE FIRKOD = 200"), 30);
    moved->close();
}

// The save books only the lines as last confirmed: a line count or a booked figure that differs from the
// mirror refuses it; a description typed into a line does not.
TEST(InvoicingSave, onlyConfirmedLinesAreSaved) {
    const auto row = [](const char* code, double quantity, double price) {
        DocRow line(tableLayout(testDatabase(), QStringLiteral("stkdet")));
        line.set("MALKODU", QString::fromLatin1(code));
        line.set("MALADI", QStringLiteral("AD ") + QString::fromLatin1(code));
        line.set("MIKTAR", quantity);
        line.set("FIYATI", price);
        line.set("TUTAR", quantity * price);
        return line;
    };
    const std::vector<DocRow> mirror{row("KL", 2, 10), row("MN", 1, 5)};
    DocRow described = row("MN", 1, 5);
    described.set("ACIKLAMA", QStringLiteral("NOT"));
    const struct {
        const char* name;
        std::vector<DocRow> lines;
        std::vector<DocRow> mirror;
        const char* message;  // nullptr: saved
        int line;
    } cases[] = {
        {"as confirmed", mirror, mirror, nullptr, -1},
        {"a description", {row("KL", 2, 10), described}, mirror, nullptr, -1},
        {"a quantity",
         {row("KL", 2, 10), row("MN", 3, 5)},
         mirror,
         zitra::invoicing::kUnconfirmedLineRefusal,
         1},
        {"an item",
         {row("KX", 2, 10), row("MN", 1, 5)},
         mirror,
         zitra::invoicing::kUnconfirmedLineRefusal,
         0},
        {"a line more",
         {row("KL", 2, 10), row("MN", 1, 5), row("KL", 1, 1)},
         mirror,
         zitra::invoicing::kUnconfirmedLinesRefusal,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = zitra::invoicing::unconfirmedLinesRefusal(c.lines, c.lines, c.mirror);
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
            EXPECT_EQ(refusal->line, c.line);
        }
    }
}

// A brought line changed behind the grid's back is not booked: the save refuses and writes nothing.
TEST(InvoicingSave, aLineChangedWithoutConfirmingIsRefusedWithNothingWritten) {
    Fixture f;
    insertDocument(222, 1, 1, {{"KL", "ADET", 5, 10, 0, 1}});
    auto invoice = f.invoice({20, 222});
    ASSERT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), 1);
    invoice->header().set("DEPOKODU", 1.0);
    invoice->lines()[0].set("MIKTAR", 7.0);
    const CommandResult refused = f.save(*invoice);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QString::fromUtf8(zitra::invoicing::kUnconfirmedLineRefusal));
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM stkdet"), 0);
    EXPECT_DOUBLE_EQ(source(222, 1).fatno, 0);
    invoice->close();
}

// The lines wait for the header's numbers and account, asked for in each editor's words; the purchase-order
// invoicing also waits for the currency and its rate.
TEST(InvoicingLineEntry, eachEditorAsksForWhatTheHeaderLacksInItsOwnWords) {
    const QString sales = QStringLiteral(
        " Boş.İşlem Yapamazsınız. Lütfen  Üst Paneldeki Alanları Doldurarak Enter Tuşu İle Devam Ediniz");
    const QString orders = QStringLiteral(
        " Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  Enter tuşu ile devam ediniz");
    const struct {
        bool purchaseOrders;
        const char* emptied;
        QString message;
        const char* column;
    } cases[] = {
        {false, "FISNO", QStringLiteral("İşlem No") + sales, "FISNO"},
        {false, "FATNO", QStringLiteral("Fatura No") + sales, "FATNO"},
        {false, "FIRKOD", QStringLiteral("Cari Hesap Kodu") + sales, "FIRKOD"},
        {true, "FISNO", QStringLiteral("İşlem No") + orders, "FISNO"},
        {true, "FATNO", QStringLiteral("Fatura No") + orders, "FATNO"},
        {true, "FIRKOD", QStringLiteral("Cari Hesap Kodunu Boş"), "FIRKOD"},
        {true, "DOVIZTURU", QStringLiteral("Döviz Türü Seçilmeden İşlem Yapamazsınız"), "DOVIZTURU"},
        {true, "DOVIZKUR", QStringLiteral("Döviz Kuru Girilmemiş "), "DOVIZKUR"},
        {true, nullptr, QString(), nullptr},
        {false, nullptr, QString(), nullptr},
    };
    clearDocuments();
    insertAccount(100, "SATICI A", {{"DOVIZCINSI", "TL"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purchaseOrders ? "orders " : "notes ") + (c.emptied ? c.emptied : "none"));
        auto editor = c.purchaseOrders
                          ? zitra::invoicing::makePurchaseOrderInvoicingEditor(testDatabase(), 231, login())
                          : zitra::invoicing::makeInvoicingEditor(testDatabase(), {20, 222}, login());
        editor->slipNew();
        editor->accountEnter(100);
        editor->currencyCheck();
        if (c.emptied)
            editor->header().set(c.emptied, QVariant());
        const auto refusal = editor->lineEntryRefusal();
        if (!c.emptied) {
            EXPECT_FALSE(refusal.has_value()) << refusal->message.toStdString();
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->column, QString::fromLatin1(c.column));
        }
        editor->close();
    }
}

// Leaving the rate may fill the header's account columns again from the card: the due date from the
// invoice date and the card's terms, the currency, the groups, the company, type and user. A code of no card
// leaves the header as it was.
TEST(PurchaseOrderInvoicing, theHeaderIsFilledAgainFromTheAccountCard) {
    clearDocuments();
    insertAccount(100, "SATICI A",
                  {{"DOVIZCINSI", "TL"},
                   {"VADESURESI", 30},
                   {"FGRUP", 7},
                   {"FIRMAALTGRUP", 8},
                   {"FIRMAALTGRUP1", 9},
                   {"FIRMAALTGRUP2", 10},
                   {"HESAPTURU", 2}});
    insertAccount(101, "SATICI B", {{"DOVIZCINSI", "USD"}, {"VADESURESI", 0}});
    const struct {
        double account;
        bool found;
        QDate due;
        const char* currency;
    } cases[] = {
        {100, true, QDate(2026, 4, 9), "TL"},
        {101, true, QDate(2026, 3, 10), "USD"},
        {555, false, QDate(2026, 6, 1), "EUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        auto editor = zitra::invoicing::makePurchaseOrderInvoicingEditor(testDatabase(), 231, login());
        editor->slipNew(false);
        DocRow header = editor->header();
        header.set("FIRKOD", c.account);
        header.set("FISTAR", QDate(2026, 3, 10));
        header.set("VADETAR", QDate(2026, 6, 1));
        header.set("DOVIZTURU", QStringLiteral("EUR"));
        header.set("FISTUR", 0.0);
        EXPECT_EQ(zitra::invoicing::refillFromAccount(testDatabase(), header, login(), 10), c.found);
        EXPECT_EQ(header.value("VADETAR").toDate(), c.due);
        EXPECT_EQ(header.text("DOVIZTURU"), QString::fromLatin1(c.currency));
        EXPECT_DOUBLE_EQ(header.num("FISTUR"), c.found ? 10 : 0);
        if (c.account == 100) {
            EXPECT_DOUBLE_EQ(header.num("FIRMAGRUPKODU"), 7);
            EXPECT_DOUBLE_EQ(header.num("FIRMAALTGRUPKODU2"), 10);
            EXPECT_DOUBLE_EQ(header.num("HESAPTURU"), 2);
            EXPECT_EQ(header.text("SIRKOD"), company());
            EXPECT_EQ(header.text("USER"), login().userCode);
        }
    }
}

// What the invoicing's save costs in round trips to the server, its transaction's start and commit included:
// the same whether it invoices one note or ten, of one line or many. The first save fills what the data layer
// keeps per connection.
TEST(InvoicingSaveStatements, aSaveSendsAsManyStatementsForTenNotesAsForOne) {
    Fixture f;
    double number = 100;
    const auto roundTrips = [&](int notes, int lines) {
        for (int n = 0; n < notes; ++n) {
            std::vector<Line> noteLines;
            for (int i = 0; i < lines; ++i)
                noteLines.push_back(i % 2 == 0 ? Line{"KL", "KOLI", 1.0 + i, 120, 18, 12}
                                               : Line{"MN", "KG", 2.0 + i, 10, 18, 1});
            ++number;
            insertDocument(222, number, number, noteLines);
        }
        auto invoice = f.invoice({20, 222});
        EXPECT_EQ(bring(*invoice, BringInMode::DispatchNotes, 222), notes * lines);
        const int trips =
            zitra::testing::roundTrips(testDatabase(), [&] { EXPECT_TRUE(f.save(*invoice).done()); });
        invoice->close();
        return trips;
    };
    roundTrips(1, 1);
    EXPECT_EQ(roundTrips(1, 1), 11);
    EXPECT_EQ(roundTrips(10, 5), 11);
}
