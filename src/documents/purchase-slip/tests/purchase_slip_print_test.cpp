// The purchase slip printed from its delivered templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/purchase_side.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"
#include "text/source_text.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

using zitra::text::s;

namespace {

// The program folder with the delivered slip templates, and a slip in the VAT-included mode of one line of
// 1250,50 at 8 %.
class PurchaseSlipPrint : public ::testing::Test {
  protected:
    // Each step builds on the one before: empty tables, a program home to look templates up in,
    // the two template copies, then the slip itself. A failed ASSERT here keeps the test body from
    // running, while TearDown still runs.
    void SetUp() override {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            // QFile::copy creates no folders, so the target folder has to exist first.
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/alisfisi.prt");
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        DocRow& header = editor.header();
        header.set("FISNO", 7.0);
        header.set("FATNO", 1234.0);
        header.set("FISTAR", QDate(2026, 3, 10));
        header.set("FIRKOD", 120.0);
        header.set("FIRMAADI", s("LİMON TİCARET"));
        header.set("DOVIZKUR", 1.0);
        header.set("Bankaadi", s("Dahil"));
        // Buckets left from an earlier state of the slip.
        header.set("KDV1", 18.0);
        // 18 % and 99,00 differ from the 8 % and 100,04 that the line gives, so a bucket that is
        // not rebuilt fails the test.
        header.set("KDV1TOP", 99.0);
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", s("P1"));
        l.set("MALADI", s("PORTAKAL"));
        l.set("BIRIMI", s("KG"));
        l.set("MIKTAR", 100.0);
        l.set("FIYATI", 12.505);
        // 100 KG at 12,505 make 1250,50.
        l.set("TUTAR", 1250.5);
        l.set("KDV", 8.0);
        // The calculation reads the fields set above, so it follows them; the line is mirrored
        // only once it is complete.
        lineCalc(l, std::nullopt, 1);
        editor.mirrorLineSync(row);
    }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // Members are destroyed after TearDown, so the program home is switched back while the
    // temporary folder still exists.
    QTemporaryDir home;
    PurchaseSideEditor editor{testDatabase(), purchaseSlipProfile(), login()};
    zitra::testing::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(PurchaseSlipPrint, bothTemplatesPrintTheSlipWithItsTotalInWordsAndBucketsFromItsLines) {
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    // The fixture never sets ODM, so the 2 comes from the two finished prints.
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 2);
    // 1250,50 and its 100,04 VAT.
    EXPECT_EQ(editor.header().text("Yaziile"), s("BİNÜÇYÜZELLİ TL  ELLİDÖRT KR"));
    // The buckets come from the lines in the VAT-included mode too, never from what the header held.
    EXPECT_DOUBLE_EQ(editor.header().num("KDV1"), 8);
    // 1250,50 at 8 % is 100,04. Together they make 1350,54, the amount spelled out above as 1350
    // TL and 54 KR.
    EXPECT_DOUBLE_EQ(editor.header().num("KDV1TOP"), 100.04);
    const struct {
        InvoiceOutput output;
        const char* name;
    } outputs[] = {{InvoiceOutput::Graphic, "graphic"}, {InvoiceOutput::Text, "text"}};
    for (const auto& o : outputs) {
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, o.output, editor);
        // A failure here ends the whole test, so a broken graphic template also leaves the text
        // one unchecked.
        ASSERT_TRUE(prepared.ok) << o.name << prepared.message.toStdString();
        // A name that the template asks for and the report cannot supply fails here, and the
        // message lists it.
        EXPECT_TRUE(report.missingNames().isEmpty())
            << o.name << report.missingNames().join(", ").toStdString();
        const QString all = report.prepared().texts(0).join(u' ');
        // 1234 is the FATNO, stored as a double; printed with a thousands separator it would not
        // match.
        for (const char* expected : {"ALIŞ FİŞİ", "LİMON TİCARET", "1234", "PORTAKAL"})
            EXPECT_TRUE(all.contains(s(expected))) << o.name << " " << expected << "\n" << all.toStdString();
    }
}
