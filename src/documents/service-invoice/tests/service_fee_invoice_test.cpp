// The service-fee invoices, issued (20) and received (10), over their own tables: free-text lines with a VAT
// rate, the account card following the invoice, one movement row per invoice, everything in one transaction.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "documents/family/invoice_print.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "report/template_xml.h"
#include "schema/schema_step.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// The tables compared before and after an action. stkfis and stkdet are listed although these
// invoices keep their rows elsewhere, so that a stray write there is noticed.
const QStringList kFeeTables{"stkfishizmet", "stkdethizmet", "firma", "carihareket",
                             "cop",          "stkfis",       "stkdet"};

// Counts the movement rows of one kind on one account. The default, 100, is the customer that
// newInvoice also takes by default.
int movementRows(const QString& movement, double account = 100) {
    return int(
        storedNumber("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND ISLEMTURU = ?",
                     {company(), account, movement}));
}

// Gives each test emptied tables, two accounts and a scripted prompter. Tests go through
// newInvoice, save and reopen, so a check after reopen rests on what the database holds and not on
// the first editor's memory.
struct FeeInvoiceFixture {
    ScriptedPrompter prompter;

    FeeInvoiceFixture() {
        clearDocuments();
        zitra::testing::clearTables({"stkfishizmet", "stkdethizmet", "cop", "log", "silinenurunler"});
        // Both accounts start with a debit of 0, so the balance read later is exactly what the
        // invoices posted.
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"BORC", 0.0}});
        insertAccount(200, "MÜŞTERİ B", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"BORC", 0.0}});
    }

    // Built anew for each command around the same prompter. The time is fixed, and the predicate
    // accepts every class name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // A new invoice with its number and account set and no lines yet. The expectations inside
    // report a failed step but do not stop the test.
    std::unique_ptr<ServiceFeeEditor> newInvoice(double type = kIssuedFeeInvoiceType, double account = 100) {
        auto editor = std::make_unique<ServiceFeeEditor>(testDatabase(), type, login());
        editor->slipNew();
        // The number comes as the user leaves the date (issued) or "İşlem No" (received).
        EXPECT_TRUE(editor->header().isEmpty("FISNO"));
        // The first call gives a number. The second finds one in place and returns false, so
        // leaving the field twice does not use up another number.
        EXPECT_TRUE(editor->proposeNumber());
        EXPECT_FALSE(editor->proposeNumber());
        EXPECT_TRUE(editor->accountEnter(account).found);
        return editor;
    }

    // A fresh editor on the stored invoice. The type comes from the saved editor, so it serves
    // issued and received invoices alike.
    std::unique_ptr<ServiceFeeEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<ServiceFeeEditor>(testDatabase(), saved.profile().type, login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }

    CommandResult save(DocumentEditor& editor) { return slipSave(editor, services()); }
};

// A line typed as the grid finishes its cells: the text, the rate, the amount.
int feeLine(DocumentEditor& editor, const QString& text, double vat, double amount) {
    const int row = editor.appendLine();
    // The reference is used only to set the text. After that the line is named by its row number,
    // so nothing relies on the reference across the editor calls.
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("ACIKLAMA", text);
    editor.lineLookupCode(row);
    setCell(editor, row, "KDV", vat);
    setCell(editor, row, "TUTAR", amount);
    // Callers keep the row number to change cells later.
    return row;
}

}  // namespace

// The line is recalculated after each change of its rate, without a save in between.
TEST(ServiceFeeInvoice, aLineTakesItsVatAtItsRateAndTheFooterAddsThem) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    const int row = feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 180);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 1180);
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 1180);
    // The rate cleared: no VAT, the amount alone.
    setCell(*editor, row, "KDV", 0);
    EXPECT_DOUBLE_EQ(editor->lines()[0].num("KDVTUT"), 0);
    EXPECT_DOUBLE_EQ(editor->lines()[0].num("TOPLAMSATIRTUTARI"), 1000);
    // A rate with a fraction is taken as typed.
    setCell(*editor, row, "KDV", 2.5);
    // 2.5 percent of 1000. A rate cut to a whole number would give 20.
    EXPECT_DOUBLE_EQ(editor->lines()[0].num("KDVTUT"), 25);
}

// Three saves of one invoice: the first posts it, the second changes the amount and the third
// changes only the printed number. The account must follow each time and the movement must stay a
// single row.
TEST(ServiceFeeInvoice, theIssuedSaveDebitsTheCustomerOnceAndReSavesMoveByTheDifference) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    // The printed number, separate from the FISNO that identifies the invoice. It is changed to 6
    // further down.
    editor->header().set("FATNO", 5);
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    const CommandResult result = f.save(*editor);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 1180);
    EXPECT_EQ(movementRows("70"), 1);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT BORC FROM carihareket WHERE ISLEMTURU = '70'"), 1180);
    EXPECT_EQ(storedText("SELECT BNO FROM carihareket WHERE ISLEMTURU = '70'"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT GENTUT FROM stkfishizmet WHERE FISTUR = 20"), 1180);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KDVTUT FROM stkdethizmet WHERE FISTUR = 20"), 180);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT SIRA FROM stkdethizmet WHERE FISTUR = 20"), 1);
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM stkdethizmet WHERE FISTUR = 20"),
              QStringLiteral("DANIŞMANLIK"));
    // The rows belong in the tables of their own, and the general invoice tables stay empty.
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfis"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdet"), 0);
    // The header also keeps the account and the total of this save, 100 and 1180.
    EXPECT_DOUBLE_EQ(storedNumber("SELECT FIRKODTEMP FROM stkfishizmet"), 100);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT TLTEMP FROM stkfishizmet"), 1180);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COALESCE(IPTAL, 0) FROM stkfishizmet"), 0);

    // 1298 re-saved: the card moves by 118, the one row is rewritten.
    auto again = f.reopen(*editor);
    // The cell change below addresses row 0, so the line must have been loaded.
    ASSERT_EQ(again->lines().size(), 1u);
    // 1100 plus 18 percent is 1298, and the account moves by 1298 - 1180 = 118. Posting the whole
    // invoice again would bring it to 2478.
    setCell(*again, 0, "TUTAR", 1100);
    ASSERT_TRUE(f.save(*again).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfishizmet"), 1);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdethizmet"), 1);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT GENTUT FROM stkfishizmet"), 1298);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 1298);
    EXPECT_EQ(movementRows("70"), 1);

    // Another printed number keeps the one row, under the new number.
    auto renumbered = f.reopen(*again);
    renumbered->header().set("FATNO", 6);
    ASSERT_TRUE(f.save(*renumbered).done());
    // A movement looked up by its printed number would not be found under 6, and a second row
    // would appear.
    EXPECT_EQ(movementRows("70"), 1);
    EXPECT_EQ(storedText("SELECT BELGENO FROM carihareket WHERE ISLEMTURU = '70'"), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 1298);
}

// The mirror of the issued invoice: the credit side instead of the debit, movement 71 instead of
// 70 and the letter A instead of B.
TEST(ServiceFeeInvoice, theReceivedSaveCreditsTheSupplier) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice(kReceivedFeeInvoiceType);
    feeLine(*editor, QStringLiteral("KİRA"), 18, 1000);
    ASSERT_TRUE(f.save(*editor).done());
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 1180);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    EXPECT_EQ(movementRows("71"), 1);
    EXPECT_EQ(movementRows("70"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '71'"), 1180);
    EXPECT_EQ(storedText("SELECT BNO FROM carihareket WHERE ISLEMTURU = '71'"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT FISTUR FROM stkfishizmet"), 10);
}

// The total stays the same while the account changes. A difference in amount alone would be 590 -
// 590 = 0 and move nothing, so the first account has to give up the whole 590 and the second has
// to take it.
TEST(ServiceFeeInvoice, anotherAccountTakesTheWholeInvoiceFromTheFirst) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 500);
    ASSERT_TRUE(f.save(*editor).done());
    auto moved = f.reopen(*editor);
    ASSERT_TRUE(moved->accountEnter(200).found);
    ASSERT_TRUE(f.save(*moved).done());
    EXPECT_DOUBLE_EQ(accountValue("BORC", 100), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC", 200), 590);
    // The movement row goes along with the invoice, and none stays behind on the first account.
    EXPECT_EQ(movementRows("70", 100), 0);
    EXPECT_EQ(movementRows("70", 200), 1);
}

// Covers a line without an amount beside a good one, and an invoice without lines.
TEST(ServiceFeeInvoice, refusedSavesWriteNothing) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    // The amount of 0 is what gets the save refused. The good line above must not be stored by
    // itself.
    feeLine(*editor, QStringLiteral("YOL"), 18, 0);
    // Taken while the invoice is open and typed, so any change found later comes from the save.
    const QStringList before = tableSnapshot(kFeeTables);
    const CommandResult refused = f.save(*editor);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(
        refused.message,
        QStringLiteral("\"YOL\" Adlı Açıklama Satırında Tutar Uyuşmazlığı Var! Lütfen Kontrol Ediniz."));
    EXPECT_EQ(tableSnapshot(kFeeTables), before);
    // The typed lines stay in the editor, so the user can correct the amount and save again.
    EXPECT_EQ(editor->lines().size(), 2u);

    auto empty = f.newInvoice();
    const CommandResult noLines = f.save(*empty);
    EXPECT_FALSE(noLines.done());
    // Compared with the first snapshot, so opening a second new invoice has not written to these
    // tables either.
    EXPECT_EQ(tableSnapshot(kFeeTables), before);
}

// The invoice has its number, account and line when it closes. Nothing may reach the database
// before a save.
TEST(ServiceFeeInvoice, aWindowClosedWithoutSaveLeavesNoRow) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    editor->close();
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfishizmet"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdethizmet"), 0);
    EXPECT_EQ(movementRows("70"), 0);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
}

// A delete undoes the debit, removes the movement and takes both header and line away, leaving one
// row in cop.
TEST(ServiceFeeInvoice, theDeleteTakesThePostingOffAndTheRowsAway) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    ASSERT_TRUE(f.save(*editor).done());
    auto stored = f.reopen(*editor);
    // The answer has to be in the script before the delete asks for it.
    f.prompter.expectQuestion(QStringLiteral("Faturayı Silmek İstiyormusunuz ?"), Answer::Yes);
    const CommandResult deleted = slipDelete(*stored, f.services());
    ASSERT_TRUE(deleted.done()) << deleted.message.toStdString();
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    EXPECT_EQ(movementRows("70"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfishizmet"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdethizmet"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM cop"), 1);
}

// Here the amount is never set at all, unlike the zero typed in the earlier test. The text makes
// the line count, so the message names it and the line is not dropped in silence.
TEST(ServiceFeeInvoice, aLoneLineOfTextWithoutAnAmountIsRefusedByItsText) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    const int row = editor->appendLine();
    editor->lines()[std::size_t(row)].set("ACIKLAMA", QStringLiteral("BEDELSİZ"));
    editor->lineLookupCode(row);
    const CommandResult refused = f.save(*editor);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(
        refused.message,
        QStringLiteral("\"BEDELSİZ\" Adlı Açıklama Satırında Tutar Uyuşmazlığı Var! Lütfen Kontrol Ediniz."));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfishizmet"), 0);
}

// Roles A and S may delete. N and an empty role may not, and for them the posting must stay whole.
TEST(ServiceFeeInvoice, aSavedInvoiceIsDeletedOnlyByTheRolesThatMay) {
    const struct {
        const char* role;
        bool deletes;
    } cases[] = {{"A", true}, {"S", true}, {"N", false}, {"", false}};
    for (const auto& c : cases) {
        FeeInvoiceFixture f;
        auto editor = f.newInvoice();
        feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
        // Saved under the usual login, so only the delete depends on the role being tested.
        ASSERT_TRUE(f.save(*editor).done());
        EditorLogin who = login();
        who.role = QString::fromLatin1(c.role);
        ServiceFeeEditor stored(testDatabase(), kIssuedFeeInvoiceType, who);
        ASSERT_TRUE(stored.openExisting(editor->header().num("FISNO"), 100));
        // Only allowed roles get a scripted answer. The others are expected to be refused without
        // being asked.
        if (c.deletes)
            f.prompter.expectQuestion(QStringLiteral("Faturayı Silmek İstiyormusunuz ?"), Answer::Yes);
        const CommandResult result = slipDelete(stored, f.services());
        EXPECT_EQ(result.done(), c.deletes) << c.role;
        if (!c.deletes) {
            EXPECT_EQ(result.message, QStringLiteral("Kayıt Silme Yetkiniz Yok")) << c.role;
        }
        // 1180 is the saved invoice. After a refusal both the debit and its movement are still
        // there.
        EXPECT_DOUBLE_EQ(accountValue("BORC"), c.deletes ? 0 : 1180) << c.role;
        EXPECT_EQ(movementRows("70"), c.deletes ? 0 : 1) << c.role;
    }
}

// Two editors load the same stored invoice and the one that saves later loses. Its save comes back
// as a refused result, so the tables can be compared afterwards.
TEST(ServiceFeeInvoice, aWindowLeftOpenWhileAnotherSavedIsRefusedAndChangesNothing) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    ASSERT_TRUE(f.save(*editor).done());
    auto first = f.reopen(*editor);
    auto second = f.reopen(*editor);
    setCell(*first, 0, "TUTAR", 1100);
    ASSERT_TRUE(f.save(*first).done());
    setCell(*second, 0, "TUTAR", 2000);
    // Taken after the first editor's save, whose changes are meant to stay.
    const QStringList before = tableSnapshot(kFeeTables);
    EXPECT_FALSE(f.save(*second).done());
    EXPECT_EQ(tableSnapshot(kFeeTables), before);
    // 1298 is the first editor's 1100 with VAT. The second editor's 2000 would have made it 2360.
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 1298);
}

// Compares whole rows rather than chosen totals, so a field that loading or saving loses or alters
// shows up, the series and the description included.
TEST(ServiceFeeInvoice, aStoredInvoiceSavedUnchangedKeepsEveryRowAsItWas) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    editor->header().set("ACIKLAMA", QStringLiteral("MART"));
    editor->header().set("SERI", QStringLiteral("AB"));
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    // Typed with more decimals than are kept: 12,34567 becomes 12,35, so the header sum is 1000 +
    // 12,35 = 1012,35.
    feeLine(*editor, QStringLiteral("YOL"), 8, 12.34567);
    ASSERT_TRUE(f.save(*editor).done());
    // What a save always moves: the change counter.
    const auto kept = [] {
        QStringList rows = tableSnapshot(kFeeTables);
        // Removes the counter's name and value up to the next "|". The rest of the row must match
        // exactly.
        for (QString& row : rows) row.remove(QRegularExpression(QStringLiteral("SURUM=[^|]*")));
        return rows;
    };
    const QStringList before = kept();
    auto again = f.reopen(*editor);
    // Both lines must be back, or the second save would compare a shorter invoice.
    ASSERT_EQ(again->lines().size(), 2u);
    ASSERT_TRUE(f.save(*again).done());
    EXPECT_EQ(kept(), before);
    // The amount 12,34567 typed is kept to the kuruş, and the header sums the lines as they are kept.
    EXPECT_NEAR(storedNumber("SELECT FISTUT FROM stkfishizmet"), 1012.35, 1e-9);
}

// Rebuilds a table with lines that all have number 0, runs the schema step and expects each
// invoice to be numbered from 1.
TEST(ServiceFeeInvoice, linesStoredWithoutANumberAreNumberedInStorageOrderByTheSchemaStep) {
    FeeInvoiceFixture f;
    auto& db = testDatabase();
    // The unique index forbids two lines of one invoice with the same number, so it has to go
    // before such rows can be inserted.
    db.exec("ALTER TABLE stkdethizmet DROP INDEX ux_sirkod_fistur_fisno_sira");
    // The two invoices are interleaved, so numbering must restart for each invoice and still
    // follow the order in which its lines were stored.
    const struct {
        double number;
        const char* text;
    } rows[] = {{2, "B1"}, {1, "A1"}, {2, "B2"}, {1, "A2"}, {2, "B3"}};
    for (const auto& r : rows)
        db.exec("INSERT INTO stkdethizmet (SIRKOD, FISTUR, FISNO, ACIKLAMA, SIRA) VALUES (?, 20, ?, ?, 0)",
                {company(), r.number, QString::fromLatin1(r.text)});
    // Has to number the lines and also put the index back, which could not be created while the
    // duplicates remain.
    zitra::schema::applySchema(db);
    QStringList numbered;
    for (const QVariantMap& row :
         db.rows("SELECT FISNO, SIRA, ACIKLAMA FROM stkdethizmet ORDER BY FISNO, SIRA"))
        numbered << row.value("FISNO").toString() + '/' + row.value("SIRA").toString() + '/' +
                        row.value("ACIKLAMA").toString();
    EXPECT_EQ(numbered, QStringList({"1/1/A1", "1/2/A2", "2/1/B1", "2/2/B2", "2/3/B3"}));
    // This view has one row for each column of an index, so 4 means that the index is back with
    // all four columns.
    EXPECT_EQ(
        storedNumber("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND TABLE_NAME = 'stkdethizmet' AND INDEX_NAME = 'ux_sirkod_fistur_fisno_sira'"),
        4);
}

// Hands three actions to the shared check, each as one function that prepares an editor and one
// that acts on it. The prepared editors come from the fixture passed in, so no state is shared
// between them.
TEST(ServiceFeeInvoice, saveAndDeleteLandWholeOrNotAtAll) {
    // Two lines with different rates, typed but not saved.
    const auto typed = [](FeeInvoiceFixture& f) {
        auto editor = f.newInvoice();
        feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
        feeLine(*editor, QStringLiteral("YOL"), 8, 100);
        return editor;
    };
    // Saved once, reopened and changed, so the next save has a difference to post. The delete
    // starts from this editor as well, with its change unsaved.
    const auto stored = [typed](FeeInvoiceFixture& f) {
        auto editor = typed(f);
        EXPECT_TRUE(f.save(*editor).done());
        auto again = f.reopen(*editor);
        setCell(*again, 0, "TUTAR", 1100);
        return again;
    };
    const auto save = [](FeeInvoiceFixture& f, DocumentEditor& editor) { return f.save(editor); };
    provenWhole<FeeInvoiceFixture>("first save", kFeeTables, typed, save);
    provenWhole<FeeInvoiceFixture>("save again", kFeeTables, stored, save);
    provenWhole<FeeInvoiceFixture>(
        "delete", kFeeTables, stored, [](FeeInvoiceFixture& f, DocumentEditor& editor) {
            // Scripted inside the action, so each run of it brings its own answer.
            f.prompter.expectQuestion(QStringLiteral("Faturayı Silmek İstiyormusunuz ?"), Answer::Yes);
            return slipDelete(editor, f.services());
        });
}

// Prints an invoice that was never saved. Printing may fill fields in the editor but must not
// write to the tables.
TEST(ServiceFeeInvoice, thePrintWritesNothingAndNamesItsTextTemplate) {
    FeeInvoiceFixture f;
    auto editor = f.newInvoice();
    feeLine(*editor, QStringLiteral("DANIŞMANLIK"), 18, 1000);
    const QStringList before = tableSnapshot(kFeeTables);
    ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
    EXPECT_EQ(tableSnapshot(kFeeTables), before);
    // Filled in the editor's header by the time the print is done, while the tables above are
    // unchanged.
    EXPECT_FALSE(editor->header().text("Yaziile").isEmpty());
    // The template is named with a backslash, while the file below is opened from the source tree
    // with forward slashes.
    EXPECT_EQ(documentTemplateFile(*editor, documentOutput(*editor)), QStringLiteral("RAPOR\\hizmet.prt"));
    // The delivered template reads the header and the lines in text mode.
    QFile file(zitra::testing::sourceDir() + QStringLiteral("/share/RAPOR/hizmet.prt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const zitra::report::ReportTemplate report = zitra::report::parseTemplate(file.readAll());
    EXPECT_EQ(report.mode, zitra::report::ReportMode::Text);
    // Asserts that the band for the lines exists, and the next line looks for the one for the
    // totals.
    ASSERT_NE(report.findBand(QStringLiteral("Satirlar")), nullptr);
    EXPECT_NE(report.findBand(QStringLiteral("Toplamlar")), nullptr);
}
