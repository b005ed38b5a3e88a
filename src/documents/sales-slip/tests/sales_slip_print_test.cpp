// The sales slip printed from its delivered templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/sales-slip/sales_slip.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"
#include "text/source_text.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

using zitra::text::s;

namespace {

// The program folder with the delivered slip templates, and an unsaved slip of one line of 500 for a customer
// whose ledger stands at 1200.
class SalesSlipPrint : public ::testing::Test {
  protected:
    // Clearing the five tables first leaves the ledger row below as the customer's only movement:
    // 1200 debit less 0 credit gives the balance of 1200. No customer or stock card is stored
    // here, so a test that needs one inserts it itself.
    void SetUp() override {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK, ISLEMTURU) "
                           "VALUES (?, 120, 1200, 0, '1')"),
            {company()});
        // The variable makes the temporary folder the program home, so it has to be set before a
        // test prints. TearDown puts the home back while the folder still exists, because the
        // fixture's members are destroyed only after TearDown.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        // The template has the same file name in both folders. QFile::copy does not create missing
        // directories, hence the mkpath before it, and a failed copy ends the set-up at once.
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/Satisfisi.prt");
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        // The header exists only in memory. Its customer code 120 matches the ledger row above,
        // which ties the slip to the balance of 1200.
        DocRow& header = editor.header();
        header.set("FISNO", 7.0);
        header.set("FATNO", 7.0);
        header.set("FISTAR", QDate(2026, 3, 10));
        header.set("FIRKOD", 120.0);
        header.set("FIRMAADI", s("NARENCİYE TİCARET"));
        header.set("DOVIZKUR", 1.0);
        header.set("PLAKA", s("07 KM 42"));
        header.set("POZNO", s("POZ-3"));
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", s("MN"));
        l.set("MALADI", s("MANDALİNA"));
        l.set("BIRIMI", s("KG"));
        l.set("MIKTAR", 100.0);
        l.set("FIYATI", 5.0);
        l.set("TUTAR", 500.0);
        // The fields were set one by one, without the steps an edit in the editor would run, so
        // the line is calculated and synchronised by hand. 100 at 5 gives the 500 that the balance
        // checks build on.
        lineCalc(l, std::nullopt, 1);
        editor.mirrorLineSync(row);
    }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // All three members are constructed before SetUp runs, so the editor already exists when the
    // tables are cleared and the home is switched.
    QTemporaryDir home;
    SalesSlipEditor editor{testDatabase(), login()};
    zitra::testing::ScriptedPrompter prompter;
};

}  // namespace

// The first print works out 1200 before and 1200 + 500 = 1700 after. The second must repeat both
// figures: taking 1700 as the new starting point would count the slip twice. ODM goes up with each
// print and stands at 2.
TEST_F(SalesSlipPrint, bothTemplatesPrintTheSlipWithItsPlateAndBalancesKeptOverTwoPrints) {
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor.header().num("ESKIBAKIYE"), 1200);
    EXPECT_DOUBLE_EQ(editor.header().num("YENIBAKIYE"), 1700);
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 2);
    EXPECT_DOUBLE_EQ(editor.header().num("ESKIBAKIYE"), 1200);
    EXPECT_DOUBLE_EQ(editor.header().num("YENIBAKIYE"), 1700);
    // The amount is 500 with no fraction, so nothing stands between TL and KR except the spaces,
    // which are part of the expected text.
    EXPECT_EQ(editor.header().text("Yaziile"), s("BEŞYÜZ TL   KR"));
    const struct {
        InvoiceOutput output;
        const char* name;
    } outputs[] = {{InvoiceOutput::Graphic, "graphic"}, {InvoiceOutput::Text, "text"}};
    for (const auto& o : outputs) {
        // A fresh report for each output keeps the missing names and texts of one template out of
        // the checks on the other.
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, o.output, editor);
        ASSERT_TRUE(prepared.ok) << o.name << prepared.message.toStdString();
        EXPECT_TRUE(report.missingNames().isEmpty())
            << o.name << report.missingNames().join(", ").toStdString();
        // Joining the texts lets the checks find a value wherever the template places it, so
        // moving a field does not break the test.
        const QString all = report.prepared().texts(0).join(u' ');
        for (const char* expected : {"SATIŞ FİŞİ", "NARENCİYE TİCARET", "07 KM 42", "POZ-3", "MANDALİNA"})
            EXPECT_TRUE(all.contains(s(expected))) << o.name << " " << expected << "\n" << all.toStdString();
    }
    // The lines change before the first save: the balance before stays, the one after counts what is stored.
    editor.lines()[0].set("MIKTAR", 120.0);
    // Setting the quantity alone is not enough; this call carries the change through the line. 120
    // at 5 makes 600, which is where the 1800 expected after the save comes from.
    editor.lineLookupCell(0, QStringLiteral("MIKTAR"));
    // The depot and the two cards are added only now; both prints above went through without them.
    editor.header().set("DEPOKODU", 1.0);
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES (?, 120, 'N', 'TL')"),
        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'MN', 'MANDALİNA', 'KG')"),
        {company()});
    zitra::documents::CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 0)),
                                               [](const QString&) { return true; }};
    ASSERT_TRUE(slipSave(editor, services).done());
    // SetUp emptied stkfis, so the query needs no condition to find this slip.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")).toDouble(), 1800);
}

// The customer card is stored with EVET in its e-invoice column, and one print then raises ODM
// from nothing to 1 without any message.
TEST_F(SalesSlipPrint, anEInvoiceCustomerIsNotAskedAbout) {
    testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, "
                                       "EFATURAM_KULLANICISIMI) VALUES (?, 120, 'N', 'TL', 'EVET')"),
                        {company()});
    // No question is scripted: the prompter fails the test on any.
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
}
