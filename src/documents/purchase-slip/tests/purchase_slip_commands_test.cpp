// The purchase slip's entry, save, delete and refusals, run without a window against the real database.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "db/change_counter.h"
#include "db/database.h"
#include "documents/family/document_discounts.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_commands.h"
#include "documents/family/line_file_import.h"
#include "documents/family/purchase_side.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/vat_mode.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A NULL result converts to 0, so expecting 0 does not by itself prove that a row exists.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// Counts the whole table, whatever the company. A table name cannot be bound as a parameter, so it
// is put into the text.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// Reads one column of a card as stored, not as an open editor remembers it. Without a code it
// reads K1.
double cardValue(const char* column, const QString& code = QStringLiteral("K1")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// The tables whose snapshots are compared where a command must change nothing or must land whole.
const QStringList kTables{"stkfis",    "stkdet",    "stok", "firma",          "carihareket",
                          "irsstkfis", "irsstkdet", "log",  "silinenurunler", "cop"};

// Every test starts from cleared documents with three cards and two suppliers. The prompter stands
// in for the user, and a test queues the answers it needs before running a command that asks.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        // K1 has a second unit, KOLI, of 12 pieces. Its purchase price includes 18 percent VAT:
        // 120 x 1.18 = 141.6.
        insertCard("K1", "PORTAKAL",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"KDV", 18.0},
                    {"SFIYAT1TEMP", 150.0},
                    {"ALISFIYAT", 141.6}});
        insertCard("K2", "LİMON", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 10.0}});
        insertCard("K3", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 5.0}});
        insertAccount(100, "SATICI A", {{"DOVIZCINSI", "TL"}});
        insertAccount(200, "SATICI B", {{"DOVIZCINSI", "TL"}});
    }

    // Fixes the time of the command, so nothing depends on the day the test runs. The callback
    // accepts every class name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // Builds a slip in memory in the order a user would: new document, supplier, warehouse. The
    // tests write it with save() after adding lines.
    std::unique_ptr<DocumentEditor> newSlip(double account = 100) {
        auto editor = std::make_unique<PurchaseSideEditor>(testDatabase(), purchaseSlipProfile(), login());
        editor->slipNew();
        editor->accountEnter(account);
        editor->header().set("DEPOKODU", 1.0);
        return editor;
    }

    // Loads the slip by number and account into a fresh editor, so a test sees what was stored and
    // not what the first editor still holds. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<PurchaseSideEditor>(testDatabase(), purchaseSlipProfile(), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A line entered as the user does: the code looked up on its card, then the unit and the quantity typed.
int enterLine(DocumentEditor& editor, const QString& code, double quantity, const QString& unit = {}) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    // The lookup fills the line from the card, so it has to come before the unit and the quantity,
    // which would otherwise be set on a line without card data.
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    if (!unit.isEmpty())
        editor.lines()[std::size_t(row)].set("BIRIMI", unit);
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    // Setting a cell does not recalculate the line; this lookup does, with the unit chosen above.
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    return row;
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// Gives a stored slip of 10 KOLI K1 at 141.6 and 5 KG K2 at 10, so 1416 + 50 = 1466. It comes back
// reopened, in the state a user gets from the list.
std::unique_ptr<DocumentEditor> savedSlip(Fixture& f) {
    auto editor = f.newSlip();
    enterLine(*editor, "K1", 10, "KOLI");
    enterLine(*editor, "K2", 5);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(PurchaseSlipProfile, isThePurchaseSideWithTheSlipsTypeAndTexts) {
    const DocumentProfile p = purchaseSlipProfile();
    EXPECT_EQ(p.type, 224);
    EXPECT_EQ(p.className, QStringLiteral("TGIRISFISI"));
    EXPECT_EQ(p.caption, QString::fromUtf8("ALIŞ  FİŞİ"));
    EXPECT_EQ(p.auditScreenName, QString::fromUtf8("ALIŞ FİŞİ"));
    EXPECT_EQ(stockSideOf(p.stock), StockSide::Entry);
    // A purchase is credited to the supplier, so the amount appears in ALACAK and not in BORC.
    EXPECT_FALSE(p.ledgerDebit);
    EXPECT_EQ(p.movementText, QStringLiteral("224"));
    EXPECT_TRUE(p.cancelMovementText.isEmpty());
    EXPECT_TRUE(p.defaultPaymentType.isEmpty());
    EXPECT_EQ(p.defaultVatMode, QString::fromUtf8("Dahil"));
    EXPECT_EQ(p.printTemplate, QStringLiteral("alisfisi.prt"));
    EXPECT_EQ(p.listClass, QStringLiteral("Tfaturalar"));
    EXPECT_EQ(p.afterSave, AfterCommand::Close);
    EXPECT_EQ(p.afterDelete, AfterCommand::NewDocument);
    // Collects the visible actions as "command:caption", so one lookup checks the command together
    // with its text.
    QStringList shown;
    for (const EditorAction& action : p.actions)
        if (action.visible)
            shown << commandName(action.command) + u':' + action.caption;
    // The colon belongs to the prefix, so a longer command name that begins alike does not match.
    for (const char* hidden : {"cancelDocument", "slipNew", "serialNumbers", "instalments"})
        for (const QString& entry : shown)
            EXPECT_FALSE(entry.startsWith(QString::fromLatin1(hidden) + u':')) << entry.toStdString();
    for (const char* entry : {"delete:Fiş Sil F3", "templateDesign:Fiş Dizaynı", "productCost:Ürün Maliyet",
                              "fileImport:Perkon Fatura Oku"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(entry))) << entry;
    for (const HandOff& handOff : p.handOffs)
        if (handOff.kind == HandOffKind::Labels) {
            // The flag is a pointer to a member, so the comparison checks which field is used and
            // not what it contains.
            EXPECT_EQ(handOff.flags.front(), &zitra::session::TSirketBilgileri::LabelFromPurchaseSlip);
        }
}

TEST(PurchaseSlipSave, aKoliLineAtTheCardsPriceWithVatEntersStockAndCreditsTheSupplierOnce) {
    Fixture f;
    auto editor = f.newSlip();
    // The tables were cleared, so numbering begins at 1.
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(editor->header().num("FATNO"), 1);
    EXPECT_EQ(editor->header().text("Bankaadi"), QString::fromUtf8("Dahil"));
    const int row = enterLine(*editor, "K1", 10, "KOLI");
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 141.6);
    // With VAT included the line carries no rate of its own; the tax is inside the price of 141.6.
    EXPECT_DOUBLE_EQ(line.num("KDV"), 0);
    // The amount is 10 KOLI x 141.6. The 12 pieces in a KOLI do not multiply the price.
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 1416);
    EXPECT_DOUBLE_EQ(line.num("ALISFIYATI"), 141.6);
    ASSERT_TRUE(save(f, *editor).done());

    // Stock is kept in the card's first unit: 10 KOLI x 12 = 120 pieces.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1416);
    EXPECT_NEAR(cardValue("ALISFIYAT"), 141.6, 1e-9);
    // The price without VAT: 141.6 / 1.18 = 120.
    EXPECT_NEAR(cardValue("USDALIS"), 120, 1e-9);
    // The margin in percent between the selling price of 150 and the purchase price: (150 - 141.6)
    // / 141.6 = 5.932203 percent.
    EXPECT_NEAR(cardValue("REZERV"), 5.932203, 1e-6);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("224"));
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 1416);
    EXPECT_DOUBLE_EQ(ledger[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FISTUR FROM stkfis")), 224);
    // No log row may carry another screen name. The count after it makes sure that there are log
    // rows at all.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE EKRAN <> ?"), {QString::fromUtf8("ALIŞ FİŞİ")}),
        0);
    EXPECT_GT(rows("log"), 0);

    // Saved again unchanged: nothing moves twice.
    auto again = f.reopen(*editor);
    // The stored slip already counts in stock and ledger, so saving it again must not add it
    // again: 120 stays and does not become 240.
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 120);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 1416);
    EXPECT_EQ(rows("carihareket"), 1);
}

TEST(PurchaseSlipSave, aRefusedSaveLosesNoLineNumberAndTheNextLineDoesNotOverwriteAStoredOne) {
    Fixture f;
    auto first = f.newSlip();
    for (const char* code : {"K1", "K2", "K3"}) enterLine(*first, QString::fromLatin1(code), 2);
    ASSERT_TRUE(save(f, *first).done());
    // A snapshot row writes its columns as NAME=value between bars. The closing bar keeps SIRA=1
    // from matching 10 or 11.
    const QStringList storedFirst =
        tableSnapshot({QStringLiteral("stkdet")}).filter(QStringLiteral("|SIRA=1|"));
    ASSERT_EQ(storedFirst.size(), 1);

    auto open = f.reopen(*first);
    // A quantity of 0 makes the save refuse, but the line has already taken number 4.
    const int empty = enterLine(*open, "K2", 0);
    EXPECT_DOUBLE_EQ(open->lines()[std::size_t(empty)].num("SIRA"), 4);
    const CommandResult refused = save(f, *open);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message, QString::fromUtf8("LİMON  Miktar Girmediniz "));
    // The refusal stops the whole save, so the three stored lines are still the only ones.
    EXPECT_EQ(rows("stkdet"), 3);

    const int next = enterLine(*open, "K3", 1);
    // Number 4 still belongs to the refused line, so the next one gets 5. Starting the count again
    // would put it on top of a stored line.
    EXPECT_DOUBLE_EQ(open->lines()[std::size_t(next)].num("SIRA"), 5);
    // Once the missing quantity is filled in, the same editor can save; nothing of the refused
    // attempt has to be undone.
    open->lines()[std::size_t(empty)].set("MIKTAR", 3.0);
    open->lineLookupCell(empty, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(save(f, *open).done());
    const auto stored =
        testDatabase().rows(QStringLiteral("SELECT SIRA, MALKODU, MIKTAR FROM stkdet ORDER BY SIRA"));
    ASSERT_EQ(stored.size(), 5u);
    // The order in which the lines were entered, which SIRA has to reproduce.
    const char* codes[] = {"K1", "K2", "K3", "K2", "K3"};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_DOUBLE_EQ(stored[i].value("SIRA").toDouble(), double(i + 1));
        EXPECT_EQ(stored[i].value("MALKODU").toString(), QString::fromLatin1(codes[i])) << i;
    }
    EXPECT_EQ(tableSnapshot({QStringLiteral("stkdet")}).filter(QStringLiteral("|SIRA=1|")), storedFirst);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K3"), 2 + 1);
}

TEST(PurchaseSlipSave, theTaxBucketsComeFromTheLinesInEitherVatMode) {
    Fixture f;
    auto editor = f.newSlip();
    // The mode is chosen while the slip is empty, so the line entered next is priced without VAT
    // from the start.
    ASSERT_TRUE(switchVatMode(*editor, QString::fromUtf8("Hariç")));
    enterLine(*editor, "K2", 10);
    ASSERT_TRUE(save(f, *editor).done());
    // Ten KG at 10 make 100, and K2's VAT of 8 percent on top of it is 8.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1 FROM stkfis")), 8);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1TOP FROM stkfis")), 8);
    auto open = f.reopen(*editor);
    // This time the slip already has a line, which must follow the new mode.
    ASSERT_TRUE(switchVatMode(*open, QString::fromUtf8("Dahil")));
    ASSERT_TRUE(save(f, *open).done());
    // With VAT inside the price there is no separate tax, so the stored values must be overwritten
    // with 0 and not left at 8.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1 FROM stkfis")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV1TOP FROM stkfis")), 0);
}

TEST(PurchaseSlipDiscount, theInvoiceDiscountBecomesOneFifthRateAndKeepsALineOfLessThanOne) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "K2", 0.5);  // 5
    enterLine(*editor, "K3", 19);   // 95
    // The lines come to 5 + 95 = 100, so a discount of 10 means a rate of 10 percent on both: 0.5
    // and 9.5.
    ASSERT_TRUE(spreadInvoiceDiscount(*editor, 10));
    ASSERT_EQ(editor->lines().size(), 2u);
    for (const DocRow& line : editor->lines()) {
        EXPECT_DOUBLE_EQ(line.num("ISK5"), 10) << line.text("MALKODU").toStdString();
        EXPECT_NEAR(line.num("ISK5TUTARI"), line.num("TUTAR") / 10, 1e-9)
            << line.text("MALKODU").toStdString();
    }
    ASSERT_TRUE(save(f, *editor).done());
    // The line with half a unit must survive the save as well.
    EXPECT_EQ(rows("stkdet"), 2);
    // The supplier is credited with the amount after discount, 100 - 10.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 90);
}

TEST(PurchaseSlipSave, aCardMovedByAnotherUserMeanwhileKeepsThatMove) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "K2", 5);
    // Another connection takes goods in while the slip is on screen.
    testDatabase().exec(QStringLiteral("UPDATE stok SET GIRMIK = 20 WHERE KODU = 'K2'"));
    ASSERT_TRUE(save(f, *editor).done());
    // The save adds its 5 to the 20 now stored. Writing a value worked out when the card was
    // looked up would lose the other user's goods.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 25);
}

TEST(PurchaseSlipDelete, takesEveryEffectOffAndKeepsACopy) {
    Fixture f;
    auto saved = savedSlip(f);
    // The answer is queued before the delete, which asks while it runs.
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRISLERINTUTARI"), 0);
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    // The copy in cop holds the whole slip as one row with the total of both lines.
    const auto copy = testDatabase().rows(QStringLiteral("SELECT ISLEMTURU, ACIKLAMA, TUTAR FROM cop"));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].value("ISLEMTURU").toString(), QStringLiteral("224"));
    EXPECT_EQ(copy[0].value("ACIKLAMA").toString(), QString::fromUtf8("ALIŞ FİŞİ"));
    EXPECT_DOUBLE_EQ(copy[0].value("TUTAR").toDouble(), 1416 + 50);
    // The deleted goods are recorded under "ALIŞ FATURASI", which is not the slip's own screen
    // name.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT DISTINCT ISLEM FROM silinenurunler")).toString(),
              QString::fromUtf8("ALIŞ FATURASI"));
}

TEST(PurchaseSlipDelete, aLineTakenOffWithLineDeleteIsTakenOffOnceWhenTheSlipIsDeletedAfter) {
    Fixture f;
    auto open = savedSlip(f);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    // Index 1 is the K2 line, the second one entered by savedSlip().
    ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
    // Queued: nothing is written until the save.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 5);
    EXPECT_EQ(rows("stkdet"), 2);
    ASSERT_TRUE(save(f, *open).done());
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 0);
    EXPECT_EQ(rows("stkdet"), 1);
    // K2's 50 has left the ledger with its line: 1466 - 50 = 1416.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 1416);

    auto again = f.reopen(*open);
    f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, f.services()).done());
    // K2's 5 were already taken back by the save. Taken back a second time, the card would stand
    // at -5.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "K2"), 0);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
}

TEST(PurchaseSlipCancelled, aCancelledSlipRefusesSaveDeleteAndPrintAndWritesNothing) {
    Fixture f;
    auto saved = savedSlip(f);
    // The flag is set in the tables, on header and lines, and the slip is reopened after it, so
    // the editor loads it as cancelled.
    testDatabase().exec(QStringLiteral("UPDATE stkfis SET IPTAL = 1"));
    testDatabase().exec(QStringLiteral("UPDATE stkdet SET IPTAL = 1"));
    auto cancelled = f.reopen(*saved);
    // Taken before the three commands, because they run while the array below is being filled.
    const QStringList before = tableSnapshot(kTables);
    // The initialisers run in order, so save, delete and print have all been tried before the
    // first result is checked.
    const struct {
        const char* name;
        CommandResult result;
        const char* message;
    } cases[] = {
        {"save", save(f, *cancelled), "İptal edilmiş Fiş üzerinde değişiklik yapamazsınız!"},
        {"delete", slipDelete(*cancelled, f.services()),
         "İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"},
        {"print", slipPrint(*cancelled, f.prompter), "İptal edilmiş Fişi yazdıramazsınız!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.outcome, CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(c.result.message, QString::fromUtf8(c.message)) << c.name;
    }
    EXPECT_DOUBLE_EQ(cancelled->header().num("ODM"), 0);
    // Not even the log may have gained a row from a refused command.
    EXPECT_EQ(tableSnapshot(kTables), before);
}

TEST(PurchaseSlipProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    // A preparation brings the fixture to the point just before the command. The command is passed
    // separately, so that it alone is put to the test.
    const auto prepareNew = [](Fixture& f) {
        auto editor = f.newSlip();
        enterLine(*editor, "K1", 10, "KOLI");
        enterLine(*editor, "K2", 5);
        return editor;
    };
    // Joins a change of supplier, a queued line deletion and a new quantity, so a single save has
    // to alter header, lines, stock and ledger together.
    const auto prepareLoaded = [](Fixture& f) {
        auto editor = savedSlip(f);
        editor->accountEnter(200);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*editor, 1, f.services()).done());
        editor->lines()[0].set("MIKTAR", 3.0);
        editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
        return editor;
    };
    const auto saving = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    provenWhole<Fixture>("new slip", kTables, prepareNew, saving);
    provenWhole<Fixture>("loaded slip", kTables, prepareLoaded, saving);
    // The question is queued inside the action, so every run of it has its own answer ready.
    provenWhole<Fixture>("delete", kTables, savedSlip, [](Fixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Fişi Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
}

TEST(PurchaseSlipSave, aStoredSlipSavedUnchangedKeepsEveryColumn) {
    Fixture f;
    // A supplier with an earlier movement, whose balance before the slip the header keeps.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK, ISLEMTURU, TARIH) "
                       "VALUES (?, 100, 0, 250, '1', '2026-03-01')"),
        {company()});
    // The slip is stored after the earlier movement, so saving it again must not count its own
    // 1466 into the balance before it.
    auto saved = savedSlip(f);
    const QStringList tables{"stkfis", "stkdet", "stok", "carihareket"};
    // The change counter moves with every save; nothing else may.
    const auto withoutCounter = [&tables] {
        QStringList out;
        for (QString row : tableSnapshot(tables)) {
            // Cuts the counter's value up to the next bar and leaves the column name, so the other
            // columns keep their places for the comparison.
            row.replace(QRegularExpression(QStringLiteral("SURUM=[^|]*")), QStringLiteral("SURUM"));
            out << row;
        }
        return out;
    };
    const QStringList before = withoutCounter();
    ASSERT_TRUE(save(f, *saved).done());
    const QStringList after = withoutCounter();
    // The loop uses one index for both lists, so they must have the same length before it starts.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Compares column by column, so a failure names the columns that changed with both values
        // and not two whole rows.
        const QStringList was = before[i].split(u'|'), is = after[i].split(u'|');
        QStringList changed;
        for (int c = 0; c < std::min(was.size(), is.size()); ++c)
            if (was[c] != is[c])
                changed << was[c] + QStringLiteral(" -> ") + is[c];
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    }
}

TEST(PurchaseSlipSave, theSecondOfTwoWindowsOnOneSlipIsRefusedAndWritesNothing) {
    Fixture f;
    auto first = savedSlip(f);
    // Loaded before the first window saves, so it holds the change counter that this save makes
    // out of date.
    auto second = f.reopen(*first);
    first->lines()[0].set("MIKTAR", 20.0);
    first->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(save(f, *first).done());
    const QStringList after = tableSnapshot(kTables);
    second->lines()[0].set("MIKTAR", 1.0);
    second->lineLookupCell(0, QStringLiteral("MIKTAR"));
    const CommandResult stale = save(f, *second);
    EXPECT_NE(stale.outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(stale.message, zitra::db::staleWindowMessage());
    // The snapshot was taken after the first save, so it shows that the refused window left that
    // save untouched.
    EXPECT_EQ(tableSnapshot(kTables), after);
    // The first window's 20 KOLI count, 20 x 12 = 240. The second window's quantity would have
    // left 12.
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 20 * 12);
}

// "Perkon Fatura Oku": the scale system's file gives codes and quantities; the price is the card's for the
// slip's VAT mode.
TEST(PurchaseSlipFileImport, aLineFromTheScaleFileTakesTheCardsPriceOfTheVatMode) {
    struct Case {
        const char* mode;
        double price, vat, amount, total;
    };
    // Both modes reach the same total: 3 x 100 = 300 plus 18 percent is 354, and 3 x 118 is 354 as
    // well.
    const Case cases[] = {
        {"Hariç", 100, 18, 300, 354},  // the price without VAT, the VAT on top of it
        {"Dahil", 118, 0, 354, 354},   // the price with VAT, as the code entry gives it
    };
    for (const Case& c : cases) {
        // A fixture for each mode clears the tables again, so T1 starts without stock. Otherwise
        // the second round would end at 6.
        Fixture f;
        insertCard("T1", "TURUNÇ",
                   {{"BIRIM", "KG"}, {"KDV", 18.0}, {"USDALIS", 100.0}, {"ALISFIYAT", 118.0}});
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("SY77.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("T1 ; 3\r\n");
        // Closing writes out the buffer, so the import finds the complete line.
        file.close();
        auto slip = f.newSlip();
        // The slip has no line yet, so setting the header field is enough and nothing has to be
        // recalculated.
        slip->header().set("Bankaadi", QString::fromUtf8(c.mode));
        // The 77 matches the number in the file name SY77.txt, which ties the slip to its file in
        // the folder.
        slip->header().set("MUHKODU", QStringLiteral("77"));
        ASSERT_TRUE(importLinesFile(*slip, folder.path(), -1).done()) << c.mode;
        ASSERT_EQ(slip->lines().size(), 1u) << c.mode;
        const DocRow& line = slip->lines().front();
        // The file holds a code and a quantity, so a name on the line shows that the card was
        // looked up.
        EXPECT_EQ(line.text("MALADI"), QString::fromUtf8("TURUNÇ")) << c.mode;
        EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 3) << c.mode;
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.price) << c.mode;
        EXPECT_DOUBLE_EQ(line.num("KDV"), c.vat) << c.mode;
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), c.amount) << c.mode;
        EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), c.total) << c.mode;
        // Saved, the stock is entered at the line's own figures.
        ASSERT_TRUE(save(f, *slip).done()) << c.mode;
        EXPECT_DOUBLE_EQ(cardValue("GIRMIK", "T1"), 3) << c.mode;
    }
}
