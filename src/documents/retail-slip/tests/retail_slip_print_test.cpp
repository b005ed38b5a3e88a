// The retail slip printed from its delivered receipt templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

// Fills a slip editor over the test database, runs slipPrint on it and checks what the print
// templates are given. Both tests store a card and an account first, since the line lookup and the
// customer entry need them, and set the tendered amount before printing. The first test prepares
// the graphic and the text report from templates copied into a temporary home and searches their
// text. The second asks only which template file a slip would use and what balance it carries.
TEST(RetailSlipPrint, bothReceiptsShowTheLinesTheTotalTheTenderedAmountAndTheChange) {
    zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    for (const char* name : {"WINRAPOR/perakendesatisfisi.prt", "RAPOR/perankende.prt"}) {
        const QString file = QString::fromLatin1(name);
        // QFile::copy makes no folders, so the part before the slash is created first: for
        // "RAPOR/perankende.prt" that is "RAPOR".
        QDir(home.path()).mkpath(file.section(u'/', 0, 0));
        ASSERT_TRUE(
            QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + file), home.filePath(file)));
    }
    insertCard("MN", "DETERJAN", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 118.0}});
    insertAccount(1, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    RetailSlipEditor editor(testDatabase(), login());
    editor.setClock([] { return QTime(10, 30); });
    editor.slipNew();
    editor.loadDefaultCustomer();
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("MN"));
    ASSERT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
    editor.header().set("Alinan", 200.0);
    zitra::testing::ScriptedPrompter prompter;
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    // The card's price is 118 and 200 was tendered, so the change is 200 - 118 = 82. The test sets
    // neither Kalan nor ODM; the editor fills them itself.
    EXPECT_DOUBLE_EQ(editor.header().num("Kalan"), 82);
    EXPECT_DOUBLE_EQ(editor.header().num("Alinan"), 200);
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
    for (const InvoiceOutput output : {InvoiceOutput::Graphic, InvoiceOutput::Text}) {
        SCOPED_TRACE(output == InvoiceOutput::Text ? "text" : "graphic");
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, output, editor);
        ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        // Joined into one string, so the check does not depend on where or in what order the
        // fields stand on the page. Amounts are looked for as printed, with a decimal comma and
        // two digits.
        const QString all = report.prepared().texts(0).join(u' ');
        for (const char* expected : {"SATIŞ FİŞİ", "DETERJAN", "118,00", "200,00", "82,00", "PESIN"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    }
    zitra::testing::restoreProgramHome();
}

TEST(RetailSlipPrint, theInvoiceModePrintsTheInvoiceTemplateOnAPagePrinterOnlyAndAnAccountsNewBalance) {
    zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
    insertCard("MN", "DETERJAN", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 40.0}});
    insertAccount(1, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    insertAccount(25, "VERESİYE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    testDatabase().exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) "
                                       "VALUES (?, 25, '20', 100, 0)"),
                        {company()});
    // In the last case account 25 already owes 100 from the movement above and the sale adds 40,
    // hence 140. The empty text name in the second case means that invoice mode has no text
    // template.
    const struct {
        double customer;
        bool invoice;
        const char* graphic;
        const char* text;
        double balance;
    } cases[] = {{1, false, "WINRAPOR\\perakendesatisfisi.prt", "RAPOR\\perankende.prt", 0},
                 {1, true, "WINRAPOR\\SatisFaturasi.prt", "", 0},
                 {25, false, "WINRAPOR\\perakendesatisfisi.prt", "RAPOR\\perankende.prt", 140}};
    for (const auto& c : cases) {
        RetailSlipEditor editor(testDatabase(), login());
        editor.setClock([] { return QTime(10, 30); });
        editor.slipNew();
        ASSERT_TRUE(editor.accountEnter(c.customer).found);
        // The mode has to be set before the template is asked for, as documentTemplateFile takes
        // its answer from the editor.
        editor.setInvoiceMode(c.invoice);
        const int row = editor.appendLine();
        editor.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("MN"));
        ASSERT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
        editor.header().set("Alinan", 40.0);
        zitra::testing::ScriptedPrompter prompter;
        ASSERT_TRUE(slipPrint(editor, prompter).done());
        EXPECT_EQ(documentTemplateFile(editor, InvoiceOutput::Graphic), QString::fromLatin1(c.graphic));
        EXPECT_EQ(documentTemplateFile(editor, InvoiceOutput::Text), QString::fromLatin1(c.text));
        // The walk-in customer's slip prints with GENISKTUT as it was; an account's with its new balance.
        EXPECT_DOUBLE_EQ(editor.header().num("GENISKTUT"), c.balance) << c.customer;
        editor.close();
    }
}
