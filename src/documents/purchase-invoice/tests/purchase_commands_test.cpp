// The purchase invoice's save, cancel, delete and print refusals, run without a window against the real
// database.
#include <gtest/gtest.h>

#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/tests/save_round_trips.h"
#include "documents/family/vat_mode.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Numbers only: a null or a text that is no number converts to 0, so the tests read text columns
// from testDatabase() directly.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The table name is pasted into the statement because SQL binds values, not names. The count
// covers the whole table, which works since the fixture empties the tables first.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// Reads one column of a card of the test company, K1 unless told otherwise. The column name goes
// into the text of the statement, the company and the code are bound.
double cardValue(const char* column, const QString& code = QStringLiteral("K1")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// The starting state of each test: empty document tables, two cards and two suppliers.
// Constructing another one clears the tables again, so editors made from an earlier fixture should
// not be used after that.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        // One KOLI is 12 ADET, so a line of 10 KOLI moves 120. The purchase prices 4 and 3 and the
        // margin 7 differ from what the saves below compute, which shows whether a save wrote them
        // or left them alone.
        insertCard("K1", "PORTAKAL",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"KDV", 18.0},
                    {"SFIYAT1TEMP", 150.0},
                    {"ALISFIYAT", 4.0},
                    {"USDALIS", 3.0},
                    {"REZERV", 7.0}});
        insertCard("K2", "LİMON", {{"BIRIM", "KG"}, {"KDV", 18.0}});
        // The opening 5000 lets the tests see that a save or a cancel books a ledger entry without
        // touching the total on the account.
        insertAccount(100, "SATICI A", {{"DOVIZCINSI", "TL"}, {"ALACAK", 5000.0}});
        insertAccount(200, "SATICI B", {{"DOVIZCINSI", "TL"}});
    }

    // The clock stands at 10:30 so that a document number taken from the time can be compared
    // exactly. The last member answers yes for every class name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The order follows the window: a new slip first, then its supplier, then the warehouse. The
    // warehouse is set because a save refuses a document whose DEPOKODU is 0.
    std::unique_ptr<DocumentEditor> newInvoice(double account = 100) {
        auto editor = std::make_unique<PurchaseInvoiceEditor>(testDatabase(), login());
        editor->slipNew();
        editor->accountEnter(account);
        editor->header().set("DEPOKODU", 1.0);
        return editor;
    }

    // Loads the stored document into a second editor, so what follows works on what the database
    // holds and not on figures left in memory. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<PurchaseInvoiceEditor>(testDatabase(), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A line typed as the user does: code, unit, quantity, price and VAT rate, computed by the line calculation.
int addLine(DocumentEditor& editor, const QString& code, const QString& unit, double quantity, double price,
            double vat = 18) {
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", code);
    // The typed name differs from the name on either card.
    line.set("MALADI", QStringLiteral("YAZILAN AD"));
    line.set("BIRIMI", unit);
    line.set("MIKTAR", quantity);
    line.set("FIYATI", price);
    // The amount is filled in before the calculation runs. For 10 KOLI at 120 it is 1200, the VAT
    // at 18 percent is 216 and the total 1416, the figure the ledger checks below expect.
    line.set("TUTAR", quantity * price);
    line.set("KDV", vat);
    lineCalc(line, std::nullopt, 1);
    editor.mirrorLineSync(row);
    return row;
}

// Services are built afresh for each command but refer to the fixture's one prompter, so an answer
// queued on the fixture reaches the command.
CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// The usual starting point for cancel and delete: 10 KOLI of K1 at 120, a total of 1416, handed
// back reopened from the database.
std::unique_ptr<DocumentEditor> savedKoliInvoice(Fixture& f) {
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 10, 120);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

// Checks values purchaseInvoiceProfile sets itself together with values it takes over from the
// purchase side, such as the stock side and the ledger side, so a change in the shared profile
// shows here as well.
TEST(PurchaseProfile, declaresTheEntrySideOfTheFamily) {
    const DocumentProfile p = purchaseInvoiceProfile();
    EXPECT_EQ(p.type, 10);
    EXPECT_EQ(p.className, QStringLiteral("TALISFATURASI"));
    EXPECT_EQ(p.caption, QStringLiteral("ALIŞ FATURASI GİRİŞİ"));
    EXPECT_EQ(stockSideOf(p.stock), StockSide::Entry);
    EXPECT_FALSE(p.ledgerDebit);
    EXPECT_EQ(p.cancelMovementText, QStringLiteral("43"));
    EXPECT_FALSE(p.riskCheck);
    EXPECT_FALSE(p.soldSerialGuard);
    EXPECT_TRUE(p.defaultPaymentType.isEmpty());
    EXPECT_TRUE(p.invoicePrinter.isEmpty());
    QStringList popup;
    // Only entries that are both in the popup and visible are gathered, in the order of the
    // profile, since the order decides the comparison below.
    for (const EditorAction& action : p.actions)
        if (action.popup && action.visible)
            popup << action.caption;
    EXPECT_TRUE(popup.contains(QStringLiteral("Kopyla")));
    // Ctrl+F belongs to the first of the two entries that name it.
    EXPECT_LT(popup.indexOf(QStringLiteral("Fiyat Değiştir")),
              popup.indexOf(QStringLiteral("Firma Çek Çıkışı")));
}

// A number is taken when the window starts a new slip, not when it is saved: both headers are
// already counted although neither invoice was saved, so the second window cannot get the first
// one's number.
TEST(PurchaseNumbers, twoNewWindowsHoldTheirOwnNumbers) {
    Fixture f;
    auto first = f.newInvoice();
    auto second = f.newInvoice();
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(first->header().num("FATNO"), 1);
    EXPECT_EQ(headerRows(10), 2);
}

TEST(PurchaseSave, aNewKoliLineEntersStockPricesTheCardAndCreditsTheSupplierOnce) {
    Fixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 10, 120);
    ASSERT_TRUE(save(f, *editor).done());
    // Stock moves in the card's base unit: 10 KOLI of 12 make 120. The value beside it stays
    // without VAT, 10 times 120.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1200);
    // ALISFIYAT takes the line's price with VAT, 120 * 1.18 = 141.6, and USDALIS the price without
    // it. Both stay per KOLI as typed and are not divided by 12.
    EXPECT_NEAR(cardValue("ALISFIYAT"), 141.6, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS"), 120, 1e-9);
    // The margin measures the sale price against the new purchase price with VAT: 150 / 141.6 is
    // about 1.0593, so REZERV becomes about 5.93 percent.
    EXPECT_NEAR(cardValue("REZERV"), 150 / 141.6 * 100 - 100, 1e-6);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("10"));
    // The supplier is credited with the total including VAT, 1200 + 216. The debit side stays at
    // 0.
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 1416);
    EXPECT_DOUBLE_EQ(ledger[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("A"));
    // The ledger carries the invoice; the total on the account is still the 5000 it was inserted
    // with.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);

    // Saved again unchanged: the cards and their prices stay where they are (a price changed meanwhile by
    // hand is not overwritten by a line saved before).
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 99 WHERE KODU = 'K1'"));
    // ONAY is set by hand to see whether the second save touches the entry. It must be back at 0
    // afterwards, with still only one entry in the ledger.
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1200);
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT"), 99);
    EXPECT_EQ(rows("carihareket"), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ONAY FROM carihareket")), 0);
}

// Two rules run side by side: the purchase price follows the last line of the card, while the
// margin follows the last line priced under the sale price. If there is no such line, the margin
// on the card stays.
TEST(PurchaseSave, theMarginComesFromTheLastLinePricedUnderTheSalePrice) {
    struct Case {
        const char* name;
        std::vector<double> prices;  // KOLI prices of the card's lines, in order (10 each)
        double purchase;             // ALISFIYAT after the save
        double margin;               // REZERV after the save
    };
    // With VAT, 200 becomes 236, 210 becomes 247.8 and 120 becomes 141.6, against a sale price of
    // 150. In "under, then above" the two rules part: the purchase price 236 comes from the second
    // line, the margin of about 5.93 from the first.
    const Case cases[] = {
        {"one line above the sale price", {200}, 236, 7},
        {"one line under it", {120}, 141.6, 150 / 141.6 * 100 - 100},
        {"under, then above", {120, 200}, 236, 150 / 141.6 * 100 - 100},
        {"above, then above", {200, 210}, 247.8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixture per case puts the card back to a margin of 7, the value that means "not
        // changed" in the table above.
        Fixture f;
        auto editor = f.newInvoice();
        for (const double price : c.prices) addLine(*editor, "K1", "KOLI", 10, price);
        ASSERT_TRUE(save(f, *editor).done());
        EXPECT_NEAR(cardValue("ALISFIYAT"), c.purchase, 1e-9);
        EXPECT_NEAR(cardValue("REZERV"), c.margin, 1e-6);
    }
}

TEST(PurchaseSave, theVatIncludedModeTakesTheCardsRateOutOfThePurchasePrice) {
    Fixture f;
    auto editor = f.newInvoice();
    // The mode is switched before the line exists, so the line keeps its price of 118 and its rate
    // of 0 as typed.
    switchVatMode(*editor, QStringLiteral("Dahil"));
    addLine(*editor, "K2", "KG", 1, 118, 0);
    ASSERT_TRUE(save(f, *editor).done());
    // The line has no rate of its own here, so the card's 18 percent is used: 118 stays as the
    // price with VAT and 118 / 1.18 = 100 is the price without it.
    EXPECT_NEAR(cardValue("ALISFIYAT", "K2"), 118, 1e-9);
    EXPECT_NEAR(cardValue("USDALIS", "K2"), 100, 1e-9);
}

TEST(PurchaseSave, theTaxBucketsAlwaysComeFromTheLinesStored) {
    Fixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 10, 120);
    ASSERT_TRUE(save(f, *editor).done());
    // The first bucket holds the rate and its tax, 18 percent of 1200 = 216.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1 FROM stkfis")), 18);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1TOP FROM stkfis")), 216);
    auto open = f.reopen(*editor);
    // Under "Dahil" the lines carry no VAT, so the save has to write the bucket back to 0. Leaving
    // it alone would keep the 18 and the 216 of the first save in the header.
    ASSERT_TRUE(switchVatMode(*open, QStringLiteral("Dahil")));
    ASSERT_TRUE(save(f, *open).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1 FROM stkfis")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1TOP FROM stkfis")), 0);
}

TEST(PurchaseSave, aDocumentWithoutAWarehouseIsRefusedBeforeAnythingIsWritten) {
    Fixture f;
    auto editor = f.newInvoice();
    editor->header().set("DEPOKODU", 0.0);
    addLine(*editor, "K1", "KOLI", 10, 120);
    // The snapshot is taken after the invoice is started, because starting it already writes a
    // header row. It covers the log too, so a refused save may not leave even a log entry.
    const QStringList before = tableSnapshot({"stkfis", "stkdet", "stok", "carihareket", "log"});
    const CommandResult result = save(f, *editor);
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    // The blank at the end belongs to the message. The field named with it is the header field
    // that was left at 0.
    EXPECT_EQ(result.message, QStringLiteral("Depo Belirtmediniz "));
    EXPECT_EQ(result.field, QStringLiteral("DEPOKODU"));
    EXPECT_EQ(tableSnapshot({"stkfis", "stkdet", "stok", "carihareket", "log"}), before);
}

TEST(PurchaseSave, theTypedDocumentNumberStaysAndAnEmptyOneTakesTheTime) {
    Fixture f;
    auto typed = f.newInvoice();
    // Typed in small letters on purpose: the number is stored in capitals.
    typed->header().set("MUHKODU", QStringLiteral("ab12"));
    addLine(*typed, "K2", "KG", 1, 10);
    ASSERT_TRUE(save(f, *typed).done());
    auto empty = f.newInvoice();
    addLine(*empty, "K2", "KG", 1, 10);
    ASSERT_TRUE(save(f, *empty).done());
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT MUHKODU FROM stkfis WHERE FISNO = 1")).toString(),
              QStringLiteral("AB12"));
    // The second invoice left MUHKODU empty and gets the time of the services' clock, with
    // seconds.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT MUHKODU FROM stkfis WHERE FISNO = 2")).toString(),
              QStringLiteral("10:30:00"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Bankakodu FROM stkfis WHERE FISNO = 1")), 1);
}

// A cancel leaves the invoice's own entry in place and adds an opposite one, so the ledger
// balances with two rows. The goods stay in stock; only a delete takes them off the card.
TEST(PurchaseCancel, aCancelDebitsTheSupplierAndMovesNoCardOrAccountTotal) {
    Fixture f;
    auto saved = savedKoliInvoice(f);
    const double stockIn = cardValue("GIRMIK");
    // The expected question has to be queued before the command runs, as the prompter answers
    // while the command is under way.
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_EQ(rows("carihareket"), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE ISLEMTURU = '43'")), 1416);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '43'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM firma WHERE FIRKOD = 100")), 5000);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), stockIn);

    auto restore = f.reopen(*saved);
    // The same command works both ways: on a cancelled invoice slipCancel asks the other question
    // and takes the cancel back, removing the 43 entry and setting IPTAL to 0.
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*restore, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '43'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 0);
}

// A price of 0 gives an invoice with a total of 0. It must still be possible to cancel it, so the
// cancel may not depend on there being an amount to book.
TEST(PurchaseCancel, anInvoiceOfNoAmountCancels) {
    Fixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 0);
    ASSERT_TRUE(save(f, *editor).done());
    auto open = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*open, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 1);
}

TEST(PurchaseCancel, aCancelledInvoiceRefusesSaveDeleteAndPrintAndWritesNothing) {
    Fixture f;
    auto saved = savedKoliInvoice(f);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    // An accepted save sets ONAY back to 0, as the save test above shows. With 1 in place before
    // the snapshot, a refused save that still touched the entry would be noticed.
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET ONAY = 1 WHERE ISLEMTURU = '10'"));
    // The invoice is opened again so that the refusals rest on the stored cancel mark.
    auto cancelled = f.reopen(*saved);
    const QStringList tables{"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "cop"};
    const QStringList before = tableSnapshot(tables);

    const CommandResult saving = save(f, *cancelled);
    EXPECT_EQ(saving.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(saving.message, QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));
    const CommandResult deleting = slipDelete(*cancelled, f.services());
    EXPECT_EQ(deleting.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(deleting.message, QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"));
    const CommandResult printing = slipPrint(*cancelled, f.prompter);
    EXPECT_EQ(printing.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(printing.message, QStringLiteral("İptal edilmiş Faturayı yazdıramazsınız!"));
    // The snapshot covers the database only, so the header held by the editor is checked
    // separately: a refused print leaves ODM at 0.
    EXPECT_DOUBLE_EQ(cancelled->header().num("ODM"), 0);

    EXPECT_EQ(tableSnapshot(tables), before);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ONAY FROM carihareket WHERE ISLEMTURU = '10'")), 1);
}

// A delete undoes the stock and value moves of the save and removes header, lines and ledger
// entry. What remains is one row in cop with the total including VAT, and the trace of the line in
// silinenurunler.
TEST(PurchaseDelete, takesEveryEffectOffAndKeepsACopy) {
    Fixture f;
    auto saved = savedKoliInvoice(f);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 0);
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    const auto copy = testDatabase().rows(QStringLiteral("SELECT ISLEMTURU, ACIKLAMA, TUTAR FROM cop"));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].value("ISLEMTURU").toString(), QStringLiteral("10"));
    EXPECT_EQ(copy[0].value("ACIKLAMA").toString(), QStringLiteral("ALIŞ FATURASI"));
    EXPECT_DOUBLE_EQ(copy[0].value("TUTAR").toDouble(), 1416);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEM FROM silinenurunler")).toString(),
              QStringLiteral("ALIŞ FATURASI"));
}

TEST(PurchaseSave, aLineDeletedFromASavedInvoiceIsTracedAsALineAndLeavesItsCard) {
    Fixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 10, 120);
    addLine(*editor, "K2", "KG", 5, 10);
    ASSERT_TRUE(save(f, *editor).done());
    auto open = f.reopen(*editor);
    // The line is copied to the queue before it is removed, since index 1 no longer names it
    // afterwards. The save works through the queue to take the line's quantity off its card.
    open->queuedDeletions().push_back(open->lines()[1]);
    open->removeLine(1);
    ASSERT_TRUE(save(f, *open).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    // The blank at the end tells a single deleted line from the lines of a deleted invoice, which
    // are traced as "ALIŞ FATURASI" without it.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEM FROM silinenurunler")).toString(),
              QStringLiteral("ALIŞ FATURASI "));
    // Before the removal the total was 1416 + 59, the 59 being 5 at 10 plus 18 percent. Only the
    // K1 line is left in the ledger entry.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 1416);
}

namespace {

// A purchase dispatch note and a purchase order the invoice's lines came from.
void seedSources() {
    // 220 is the dispatch note and 231 the order. Each number serves as type, slip number and
    // document number at once, so an invoice line can point to its source by that one number.
    // Kalan starts at 0 and becomes 1 when an invoice takes the source.
    for (double type : {220.0, 231.0}) {
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FATNO, "
                           "Kalan) VALUES (?, ?, ?, ?, '2026-03-01', 100, 0, 0)"),
            {company(), type, type, type});
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, "
                           "MALKODU, FATNO) VALUES (?, ?, ?, 1, ?, '2026-03-01', 100, 'K2', 0)"),
            {company(), type, type, type});
    }
}

// Gives three lines in a fixed order that later tests address by index: 0 from the note, 1 from
// the order, both on K2, and 2 typed by hand on K1.
std::unique_ptr<DocumentEditor> invoiceFromSources(Fixture& f) {
    seedSources();
    auto editor = f.newInvoice();
    const int note = addLine(*editor, "K2", "KG", 12, 10);
    DocRow& noteLine = editor->lines()[std::size_t(note)];
    noteLine.set("IRSNO", 220.0);
    // The date is the one seedSources wrote, so that number and date both match the source.
    noteLine.set("IRSTAR", QDate(2026, 3, 1));
    // The note took 10 into stock already: the invoice moves only what changed since.
    noteLine.set("MALKODUTEMP", QStringLiteral("K2"));
    // The TEMP values describe what is already booked. With 10 booked and 12 on the line, the save
    // moves 2; the value booked before is 10 at 10, so 100.
    noteLine.set("MIKTARTEMP", 10.0);
    noteLine.set("BIRIMMIKTARTEMP", 1.0);
    noteLine.set("TLTEMP", 100.0);
    const int order = addLine(*editor, "K2", "KG", 3, 10);
    // The order's line gets no TEMP values, because an order has moved no stock: its whole
    // quantity of 3 enters with the invoice.
    editor->lines()[std::size_t(order)].set("IRSNO", 231.0);
    editor->lines()[std::size_t(order)].set("IRSTAR", QDate(2026, 3, 1));
    addLine(*editor, "K1", "KOLI", 2, 120);
    return editor;
}

std::unique_ptr<DocumentEditor> savedFromSources(Fixture& f) {
    auto editor = invoiceFromSources(f);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

// The result is reopened once more, so a restore starts from a cancelled invoice as the database
// holds it.
std::unique_ptr<DocumentEditor> cancelledFromSources(Fixture& f) {
    auto editor = savedFromSources(f);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    EXPECT_TRUE(slipCancel(*editor, f.services()).done());
    return f.reopen(*editor);
}

// Passes this file's fixture and the tables the commands can touch to the shared check of the same
// name; the qualified call reaches that one and not this wrapper. A command that starts writing to
// another table needs it added to the list.
template <class Prepare, class Command>
void provenWhole(const char* name, const Prepare& prepare, const Command& command) {
    test::provenWhole<Fixture>(name,
                               {"stkfis", "stkdet", "stok", "firma", "carihareket", "irsstkfis", "irsstkdet",
                                "log", "silinenurunler", "cop"},
                               prepare, command);
}

}  // namespace

TEST(PurchaseSave, sourcesAreMarkedAndTheNoteLineMovesOnlyWhatChanged) {
    Fixture f;
    auto editor = invoiceFromSources(f);
    ASSERT_TRUE(save(f, *editor).done());
    // The note's line adds 12 - 10 = 2 and the order's line its full 3. The note's own 10 were
    // never put on the card in this test, so they are missing from the figure.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 2 + 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis WHERE Kalan = 1")), 2);
    auto open = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*open, f.services()).done());
    // Deleting the invoice frees both sources again and takes off exactly the 5 it had moved.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis WHERE Kalan = 1")), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 0);
}

TEST(PurchaseSave, aDispatchNoteLineSetsNoPurchasePriceItsNoteBookedBefore) {
    Fixture f;
    auto editor = invoiceFromSources(f);
    // The order's line is on K2 as well and has nothing booked before, so it would set the card's
    // price itself and hide what the note's line does.
    editor->removeLine(1);  // the order's line
    testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 7 WHERE KODU = 'K2'"));
    ASSERT_TRUE(save(f, *editor).done());
    // The 7 written by hand survives, while the line on K1, which has no note behind it, prices
    // its card as usual.
    EXPECT_DOUBLE_EQ(cardValue("ALISFIYAT", "K2"), 7);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 141.6, 1e-9);
}

TEST(PurchaseProvenWhole, saveDeleteCancelAndRestoreLandWholeOrNotAtAll) {
    provenWhole("new invoice", invoiceFromSources, [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    provenWhole(
        "loaded invoice",
        [](Fixture& f) {
            auto editor = savedFromSources(f);
            // Removes the order's line. Index 1 then names the KOLI line, which goes from 2 to 3
            // pieces, so its amount becomes 3 * 120 = 360 and is computed again. One save thus
            // covers a deleted, a changed and an unchanged line.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            editor->lines()[1].set("MIKTAR", 3.0);
            editor->lines()[1].set("TUTAR", 360.0);
            lineCalc(editor->lines()[1], std::nullopt, 1);
            return editor;
        },
        [](Fixture& f, DocumentEditor& e) { return save(f, e); });
    provenWhole("delete", savedFromSources, [](Fixture& f, DocumentEditor& e) {
        // The answer is queued inside the command, so every run of it brings its own.
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
    provenWhole("cancel", savedFromSources, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    });
    provenWhole("restore", cancelledFromSources, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
        return slipCancel(e, f.services());
    });
}

// What a save costs in round trips to the server, its transaction's start and commit included: a new invoice
// and the same invoice opened and saved again, whatever their number of lines. The first save fills what the
// data layer keeps per connection.
TEST(PurchaseSaveStatements, aSaveSendsAsManyStatementsAsItAlwaysHas) {
    Fixture f;
    const auto roundTrips = [&f](int lines, bool again) {
        return saveRoundTrips(
            lines, again, [&f] { return f.newInvoice(); },
            [](DocumentEditor& editor, int i) {
                // The lines alternate between two cards, so more lines mean more lines per card
                // and not more cards. The quantity grows with the index to keep the lines
                // different.
                addLine(editor, i % 2 == 0 ? "K1" : "K2", i % 2 == 0 ? "KOLI" : "KG", 1 + i, 10);
            },
            [&f](const DocumentEditor& saved) { return f.reopen(saved); },
            [&f](DocumentEditor& editor) { return save(f, editor); });
    };
    // The result is dropped on purpose: this run only warms the connection, otherwise the first
    // count below would include that cost.
    roundTrips(2, true);
    // The cards take their moves and their first purchase prices in one update.
    EXPECT_EQ(roundTrips(2, false), 10);
    // So do cards on several new lines: the margin comes from the last line under the sale price, read under
    // the card's lock.
    EXPECT_EQ(roundTrips(40, false), 10);
    // A stored invoice costs more than a new one, but the figure is the same for 2 and for 40
    // lines. A statement sent once per line would show as a difference between the two.
    EXPECT_EQ(roundTrips(2, true), 15);
    EXPECT_EQ(roundTrips(40, true), 15);
}
