// The issued service invoice's lines, save, cancel and delete, run without a window against the real
// database: its lines are service cards, which the invoice moves as a sales invoice moves its stock.
#include <gtest/gtest.h>

#include "documents/family/document_discounts.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// The movement is the stored ISLEMTURU text: the tests look for "120" as the invoice's own row and
// "42" as the row a cancel adds. The account defaults to 100, the customer newInvoice() enters.
int ledgerRows(const QString& movement, double account = 100) {
    return int(
        storedNumber(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND "
                                    "ISLEMTURU = ?"),
                     {company(), account, movement}));
}

// The column name is spliced into the text because a bound parameter can stand for a value but not
// for an identifier. SUM over no rows is NULL, so COALESCE turns a customer without such movements
// into 0.
double ledgerValue(const char* column, const QString& movement, double account = 100) {
    return storedNumber(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM carihareket WHERE SIRKOD = ? AND "
                                       "FIRKOD = ? AND ISLEMTURU = ?")
                            .arg(column),
                        {company(), account, movement});
}

// The tables that are compared before and after a command, to show that a refused or broken-off
// command left no trace. The stock cards and the trash and log tables are among them, so a stray
// write there fails the comparison too. A table that a command newly writes to belongs here as
// well.
const QStringList kIssuedTables{"stkfis",      "stkdet",         "hizmetkarti", "stok", "firma",
                                "carihareket", "silinenurunler", "cop",         "log"};

// Constructing the fixture resets the data, so a test that loops over cases builds one inside the
// loop and starts each case from the same cards and accounts.
struct IssuedInvoiceFixture {
    ScriptedPrompter prompter;

    IssuedInvoiceFixture() {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "parametreler", "kampanya"});
        // H1's sale price (150) and purchase price (100) differ on purpose: the figure on a line
        // tells which of the two was taken. H2 has a purchase price alone, and one of it comes to
        // 100 + 18 = 118.
        insertService("H1", "NAKLİYE",
                      {{"BIRIM", "SEFER"},
                       {"KDV", 18.0},
                       {"SFIYAT1", 150.0},
                       {"ALISFIYAT", 100.0},
                       {"ALISISKONTO", 0.0},
                       {"BARKODU1", "8690000000017"}});
        insertService("H2", "HAMMALİYE", {{"KDV", 18.0}, {"ALISFIYAT", 100.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertAccount(200, "MÜŞTERİ B", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    }

    // The clock is fixed, so nothing a command stores depends on the day of the run. The prompter
    // is the fixture's own: an answer queued on f.prompter before a command is the one that
    // command receives. The callback says yes to any class name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The slip is started before the customer is entered, and the editor comes back without lines.
    // Nothing here saves it.
    std::unique_ptr<DocumentEditor> newInvoice(double account = 100) {
        auto editor = std::make_unique<DocumentEditor>(
            testDatabase(), serviceInvoiceProfile(kIssuedServiceInvoiceType), login());
        editor->slipNew();
        editor->accountEnter(account);
        return editor;
    }

    // Loads the invoice into a second editor by its number and customer, so what follows works
    // from stored rows and not from what the first editor still holds in memory. The check is an
    // EXPECT because ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<DocumentEditor>(
            testDatabase(), serviceInvoiceProfile(kIssuedServiceInvoiceType), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

CommandResult saveIssued(IssuedInvoiceFixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// The editor returned is the reopened one, as the delete and the changed-line tests need an
// invoice that is already stored. With the default quantity the customer owes 2 x 100 plus 18
// percent, 236.
std::unique_ptr<DocumentEditor> savedIssuedInvoice(IssuedInvoiceFixture& f, double quantity = 2) {
    auto editor = f.newInvoice();
    enterService(*editor, QStringLiteral("H1"), quantity);
    EXPECT_TRUE(saveIssued(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

// The line takes ALISFIYAT (100) and not SFIYAT1 (150), although the invoice is an issued one. Two
// of them make 200, the 18 percent tax 36, the line total 236.
TEST(ServiceInvoiceLines, aServiceIsPricedAtItsPurchasePriceAndFoundByItsBarcode) {
    IssuedInvoiceFixture f;
    auto editor = f.newInvoice();
    const int row = enterService(*editor, QStringLiteral("H1"), 2);
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_EQ(line.text("TIP"), QStringLiteral("Hizmet"));
    EXPECT_EQ(line.text("MALADI"), QStringLiteral("NAKLİYE"));
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 100);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 200);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 36);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 236);

    // A barcode of the service card finds it; the stock cards are never asked.
    insertCard("8690000000017", "STOKTAKİ MAL", {{"SFIYAT1", 5.0}});
    const int scanned = editor->appendLine();
    editor->lines()[std::size_t(scanned)].set("MALKODU", QStringLiteral("8690000000017"));
    ASSERT_EQ(editor->lineLookupCode(scanned), DocumentEditor::LineResult::Updated);
    // The lookup replaces the typed barcode with the card's code. Had the stock card of the same
    // number been taken, the barcode would have stayed in MALKODU, since it is that card's own
    // code.
    EXPECT_EQ(editor->lines()[std::size_t(scanned)].text("MALKODU"), QStringLiteral("H1"));
    const int unknown = editor->appendLine();
    editor->lines()[std::size_t(unknown)].set("MALKODU", QStringLiteral("K9"));
    EXPECT_EQ(editor->lineLookupCode(unknown), DocumentEditor::LineResult::NoCard);
}

// The discounts work one after the other: 10 x 100 = 1000, less 2.5 percent (25) is 975, and the
// header's 10 percent of that is 97.5, which leaves 877.5. Tax is 157.95 and the grand total
// 1035.45. Taking 10 percent of the full 1000 would give 875 instead.
TEST(ServiceInvoiceLines, theHeaderPercentFollowsAFractionalThirdDiscount) {
    IssuedInvoiceFixture f;
    auto editor = f.newInvoice();
    const int row = enterService(*editor, QStringLiteral("H1"), 10);
    DocRow& line = editor->lines()[std::size_t(row)];
    // Setting the value is just the typing; lineLookupCell finishes the cell. The header percent
    // is applied after it, on a line that already has its own discount.
    line.set("ISK3", 2.5);
    editor->lineLookupCell(row, QStringLiteral("ISK3"));
    applyGeneralPercent(*editor, 10.0);
    EXPECT_DOUBLE_EQ(line.num("ISK3TUTARI"), 25);
    EXPECT_DOUBLE_EQ(line.num("SATIRISKONTOSU"), 97.5);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 877.5);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 157.95);
    EXPECT_DOUBLE_EQ(editor->totalsCalc().net, 877.5);
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 1035.45);
}

// One invoice is saved three times: new, with another quantity, and for another customer. The card
// and account figures are running totals, so a later save may add no more than the difference from
// what is stored.
TEST(ServiceInvoiceSave, theCardAndTheCustomerFollowEachSaveByWhatChanged) {
    IssuedInvoiceFixture f;
    auto editor = f.newInvoice();
    const int row = enterService(*editor, QStringLiteral("H1"), 2);
    ASSERT_TRUE(saveIssued(f, *editor).done());
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 2);
    EXPECT_DOUBLE_EQ(serviceValue("CIKISLARINTUTARI"), 200);
    // The card starts without stock and may go below zero: two sold leave -2.
    EXPECT_DOUBLE_EQ(serviceValue("MEVCUT"), -2);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 236);
    EXPECT_EQ(ledgerRows("120"), 1);
    EXPECT_DOUBLE_EQ(ledgerValue("BORC", "120"), 236);
    EXPECT_EQ(storedText("SELECT BNO FROM carihareket WHERE ISLEMTURU = '120'"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KAYNAKFISTUR FROM carihareket WHERE ISLEMTURU = '120'"), 120);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT FISTUR FROM stkfis"), 120);

    // The invoice has one line, so the row index from the first editor still points to it after
    // reopening. Going from 2 to 5 must leave 5 on the card, not 7, and 500 plus 18 percent, 590,
    // on the customer, in the same single ledger row.
    auto again = f.reopen(*editor);
    setCell(*again, row, "MIKTAR", 5);
    ASSERT_TRUE(saveIssued(f, *again).done());
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 5);
    EXPECT_DOUBLE_EQ(serviceValue("CIKISLARINTUTARI"), 500);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 590);
    EXPECT_EQ(ledgerRows("120"), 1);

    // Another customer: the first loses it all, the second takes it, the row moves with it.
    auto moved = f.reopen(*again);
    moved->accountEnter(200);
    ASSERT_TRUE(saveIssued(f, *moved).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC", 100), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC", 200), 590);
    EXPECT_EQ(ledgerRows("120", 100), 0);
    EXPECT_EQ(ledgerRows("120", 200), 1);
    // A change of customer alone does not touch the service card's quantity.
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 5);
}

// The ledger text is the header's description followed directly by the number, with no space
// between. The second save must build it afresh: adding to the stored text would repeat the
// number.
TEST(ServiceInvoiceSave, theCustomersRowNamesTheInvoiceAtEverySave) {
    struct Case {
        const char* description;
        const char* rowText;
    };
    for (const Case& c : {Case{"MART", "MARTFisno No:=1"}, Case{"", "Fisno No:=1"}}) {
        SCOPED_TRACE(c.description);
        // A new fixture for each case is what makes both invoices number 1, as the expected texts
        // require.
        IssuedInvoiceFixture f;
        auto editor = f.newInvoice();
        if (*c.description)
            editor->header().set("ACIKLAMA", QString::fromUtf8(c.description));
        const int row = enterService(*editor, QStringLiteral("H1"), 2.5);
        ASSERT_TRUE(saveIssued(f, *editor).done());
        EXPECT_EQ(storedText("SELECT ACIKLAMA FROM carihareket WHERE ISLEMTURU = '120'"),
                  QString::fromUtf8(c.rowText));

        auto again = f.reopen(*editor);
        setCell(*again, row, "MIKTAR", 4);
        ASSERT_TRUE(saveIssued(f, *again).done());
        EXPECT_EQ(ledgerRows("120"), 1);
        EXPECT_EQ(storedText("SELECT ACIKLAMA FROM carihareket WHERE ISLEMTURU = '120'"),
                  QString::fromUtf8(c.rowText));
    }
}

// The old card must give back its 3 and its 200 or 300 of turnover in full while the new one takes
// them, so the save has to compare with the stored line's code and not just its quantity.
TEST(ServiceInvoiceSave, aServiceChangedOnASavedLineMovesBothCards) {
    IssuedInvoiceFixture f;
    auto saved = savedIssuedInvoice(f, 3);
    DocRow& line = saved->lines()[0];
    line.set("MALKODU", QStringLiteral("H2"));
    ASSERT_EQ(saved->lineLookupCode(0), DocumentEditor::LineResult::Updated);
    setCell(*saved, 0, "MIKTAR", 3);
    ASSERT_TRUE(saveIssued(f, *saved).done());
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK", "H1"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("CIKISLARINTUTARI", "H1"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK", "H2"), 3);
    EXPECT_DOUBLE_EQ(serviceValue("CIKISLARINTUTARI", "H2"), 300);
}

// Card quantities are kept in the main unit. Two GÜN of 8 SAAT each move 16. Where SAAT is both
// the main and the second unit, the main one is matched first and 2 stay 2 instead of becoming 16.
// An empty line unit matches the card's empty unit, so 5 move 5.
TEST(ServiceInvoiceSave, theUnitCountsByTheFirstOfTheCardsUnitsAndAnUnknownOneIsRefused) {
    struct Case {
        const char* name;
        QVariantMap units;
        const char* lineUnit;
        double quantity;
        double moved;  // -1: refused
    } cases[] = {
        {"three empty units, a line without one", {}, "", 5, 5},
        {"the main unit named again as the second",
         {{"BIRIM", "SAAT"}, {"2BIRIM", "SAAT"}, {"2BIRIMMIKTAR", 8.0}},
         "SAAT",
         2,
         2},
        {"the second unit", {{"BIRIM", "SAAT"}, {"2BIRIM", "GÜN"}, {"2BIRIMMIKTAR", 8.0}}, "GÜN", 2, 16},
        {"a unit the card lacks", {{"BIRIM", "SAAT"}}, "TON", 2, -1},
    };
    for (const Case& c : cases) {
        IssuedInvoiceFixture f;
        insertService("U1", "İŞÇİLİK", c.units);
        auto editor = f.newInvoice();
        const int row = enterService(*editor, QStringLiteral("U1"), c.quantity);
        // The unit is set after the code lookup, so it replaces whatever the lookup left in the
        // cell.
        editor->lines()[std::size_t(row)].set("BIRIMI", QString::fromUtf8(c.lineUnit));
        // Taken right before the save, so a difference can come from the save alone and not from
        // building the invoice.
        const QStringList before = tableSnapshot(kIssuedTables);
        const CommandResult result = saveIssued(f, *editor);
        if (c.moved < 0) {
            EXPECT_EQ(result.message, QStringLiteral("İŞÇİLİK  Birimi Stok Kartında Tanımlı Değil"))
                << c.name;
            EXPECT_EQ(tableSnapshot(kIssuedTables), before) << c.name;
            // A refusal also leaves the editor as it was: the line is still there to be corrected.
            EXPECT_EQ(editor->lines().size(), 1u) << c.name;
            continue;
        }
        ASSERT_TRUE(result.done()) << c.name << " " << result.message.toStdString();
        EXPECT_DOUBLE_EQ(serviceValue("CIKMIK", "U1"), c.moved) << c.name;
    }
}

// The customer starts at 882 owed and 200 credited; the invoice of 118 brings the debt to 1000.
// The cancel lowers the debt back to 882, which gives the balance 882 - 200 = 682, while the
// ledger keeps the invoice's row and gains a "42" row crediting 118.
TEST(ServiceInvoiceCancel, aCancelCreditsTheCustomerOnceAndTheDeleteTakesBothRows) {
    IssuedInvoiceFixture f;
    testDatabase().exec("UPDATE firma SET BORC = 882, ALACAK = 200 WHERE FIRKOD = 100");
    auto editor = f.newInvoice();
    enterService(*editor, QStringLiteral("H2"), 1);
    ASSERT_TRUE(saveIssued(f, *editor).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 1000);
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 882);
    EXPECT_DOUBLE_EQ(accountValue("BAKIYE"), 682);
    EXPECT_EQ(storedText("SELECT RUTTIPI FROM firma WHERE FIRKOD = 100"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(ledgerValue("ALACAK", "42"), 118);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KAYNAKFISTUR FROM carihareket WHERE ISLEMTURU = '42'"), 120);
    // The cancel leaves the service card as the invoice left it.
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK", "H2"), 1);

    // Cancelled: no second cancel and no change; print and delete stay.
    auto cancelled = f.reopen(*saved);
    const QStringList before = tableSnapshot(kIssuedTables);
    const QString refusal = QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!");
    // No question is scripted for these two commands: the reopened invoice already carries the
    // mark, so both end in the refusal text.
    EXPECT_EQ(slipCancel(*cancelled, f.services()).message, refusal);
    EXPECT_EQ(saveIssued(f, *cancelled).message, refusal);
    EXPECT_EQ(tableSnapshot(kIssuedTables), before);
    // The window that cancelled still shows the invoice as it was: the stored mark refuses it.
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    EXPECT_FALSE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 882);

    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*cancelled, f.services()).done());
    EXPECT_EQ(ledgerRows("120"), 0);
    EXPECT_EQ(ledgerRows("42"), 0);
    // The cancel has already taken the 118 off, so the delete must not do so again, or 764 would
    // remain. The service card is the opposite case: the cancel left its quantity alone, and the
    // delete brings it from 1 to 0.
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 882);
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK", "H2"), 0);
}

// H0 is inserted without a price, so there is nothing to credit. The cancel must still succeed and
// set the mark on the header.
TEST(ServiceInvoiceCancel, anInvoiceOfNoAmountIsCancelled) {
    IssuedInvoiceFixture f;
    insertService("H0", "BEDELSİZ", {{"KDV", 18.0}});
    auto editor = f.newInvoice();
    enterService(*editor, QStringLiteral("H0"), 1);
    ASSERT_TRUE(saveIssued(f, *editor).done());
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT IPTAL FROM stkfis"), 1);
}

TEST(ServiceInvoiceDelete, theDeleteTakesTheInvoiceOffTheCustomerAndTheCard) {
    IssuedInvoiceFixture f;
    auto saved = savedIssuedInvoice(f, 2);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("CIKISLARINTUTARI"), 0);
    EXPECT_EQ(ledgerRows("120"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfis"), 0);
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM cop"), QStringLiteral("KESİLEN HİZMET FATURASI"));
    EXPECT_EQ(storedText("SELECT ISLEMTURU FROM cop"), QStringLiteral("120"));
    // The expected text repeats the last word and ends in a space; the comparison is exact, so
    // both belong to it.
    EXPECT_EQ(storedText("SELECT ISLEM FROM silinenurunler"),
              QStringLiteral("KESİLEN HİZMET FATURASI FATURASI "));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM log"), 0);
}

// The buffer is filled from an invoice that is closed unsaved, and then pasted twice into new
// ones. The copied line is marked "Malzeme" first, to show that the paste sets the type itself.
TEST(ServiceInvoicePaste, pastedLinesAreServicesAndAPurchasePasteTakesTheCardsSalePrice) {
    IssuedInvoiceFixture f;
    std::vector<QVariantMap> buffer;
    {
        auto source = f.newInvoice();
        enterService(*source, QStringLiteral("H1"), 2);
        source->lines()[0].set("TIP", QStringLiteral("Malzeme"));
        linesCopy(*source, buffer);
        source->close();
    }
    for (const bool fromPurchase : {false, true}) {
        auto editor = f.newInvoice();
        const CommandResult pasted =
            fromPurchase ? linesPasteFromPurchase(*editor, -1, buffer) : linesPaste(*editor, -1, buffer);
        ASSERT_TRUE(pasted.done()) << pasted.message.toStdString();
        ASSERT_EQ(editor->lines().size(), 1u);
        const DocRow& line = editor->lines()[0];
        EXPECT_EQ(line.text("TIP"), QStringLiteral("Hizmet")) << fromPurchase;
        // A plain paste keeps the copied price of 100; the purchase paste takes 150, the card's
        // SFIYAT1.
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), fromPurchase ? 150 : 100);
        ASSERT_TRUE(saveIssued(f, *editor).done());
        editor->close();
    }
    // The fixture stands outside the loop, so both saved pastes of 2 add up on the card. The
    // source invoice adds nothing.
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 4);
}

// Each run is a pair: the first function brings the database and an editor to the starting point,
// the second is the command under proof. Setup belongs in the first, so that its writes are not
// counted as the command's.
TEST(ServiceInvoiceProvenWhole, saveDeleteAndCancelLandWholeOrNotAtAll) {
    const auto whole = [](const char* name, const auto& prepare, const auto& command) {
        test::provenWhole<IssuedInvoiceFixture>(name, kIssuedTables, prepare, command);
    };
    const auto loaded = [](IssuedInvoiceFixture& f) {
        auto editor = f.newInvoice();
        enterService(*editor, QStringLiteral("H1"), 2);
        enterService(*editor, QStringLiteral("H2"), 1);
        EXPECT_TRUE(saveIssued(f, *editor).done());
        return f.reopen(*editor);
    };
    whole(
        "new invoice",
        [](IssuedInvoiceFixture& f) {
            auto editor = f.newInvoice();
            enterService(*editor, QStringLiteral("H1"), 2);
            enterService(*editor, QStringLiteral("H2"), 1);
            return editor;
        },
        [](IssuedInvoiceFixture& f, DocumentEditor& e) { return saveIssued(f, e); });
    whole(
        "changed invoice",
        [&loaded](IssuedInvoiceFixture& f) {
            auto editor = loaded(f);
            editor->accountEnter(200);
            // The line is queued for deletion before it is removed from the editor. Afterwards one
            // line is left and index 1 no longer names anything.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            setCell(*editor, 0, "MIKTAR", 5);
            return editor;
        },
        [](IssuedInvoiceFixture& f, DocumentEditor& e) { return saveIssued(f, e); });
    whole("delete", loaded, [](IssuedInvoiceFixture& f, DocumentEditor& e) {
        // The answer is queued inside the command and not in the preparation, so each time the
        // command runs it brings its own.
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
    whole("cancel", loaded, [](IssuedInvoiceFixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    });
}
