// The purchase invoice printed from its delivered templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// The literals hold Turkish letters such as İ, which take several bytes in UTF-8. Decoding them as
// Latin-1 would make the comparisons with the printed texts fail.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// The program folder with the delivered purchase invoice templates, and an invoice of two lines.
class PurchasePrint : public ::testing::Test {
  protected:
    // The members already exist when this runs, so the temporary folder has a path to hand to
    // ZITRA_HOME. Each test gets its own fixture, hence its own folder and an editor with just
    // these two lines.
    void SetUp() override {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/AlisFaturasi.prt");
            // The copy returns false when the source is absent or the target exists, and a fatal
            // failure here skips the test body.
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        DocRow& header = editor.header();
        header.set("FISNO", 7.0);
        header.set("FATNO", 1234.0);
        header.set("MUHKODU", u("BLG77"));
        header.set("FISTAR", QDate(2026, 3, 10));
        header.set("FIRKOD", 120.0);
        header.set("FIRMAADI", u("LİMON TİCARET"));
        header.set("DOVIZKUR", 1.0);
        // Entered as a negative number: the remaining balance expected below is 1047.02 + (-300) =
        // 747.02.
        header.set("Alinan", -300.0);
        line("P1", "PORTAKAL", 100, 8, 18);
        line("L1", "LİMON", 25.5, 4, 1);
    }
    // Runs before the members are destroyed, so the program home is restored while the temporary
    // folder still exists.
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // Only the inputs and the plain amount are set by hand. The calculation must follow them,
    // because the line's other figures are derived from these values.
    void line(const char* code, const char* name, double quantity, double price, double vat) {
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", u(code));
        l.set("MALADI", u(name));
        l.set("BIRIMI", u("KG"));
        l.set("MIKTAR", quantity);
        l.set("FIYATI", price);
        l.set("TUTAR", quantity * price);
        l.set("KDV", vat);
        // No general percent, and a rate of 1 to agree with the DOVIZKUR of the header.
        lineCalc(l, std::nullopt, 1);
        editor.mirrorLineSync(row);
    }

    QTemporaryDir home;
    PurchaseInvoiceEditor editor{testDatabase(), login()};
    zitra::testing::ScriptedPrompter prompter;
};

}  // namespace

// 800 with VAT 18 and 102 with VAT 1: 1047.02; the words come from the stored 2-decimal total.
TEST_F(PurchasePrint, theGraphicTemplateGoesToTheDefaultPrinterWithTheTotalInWords) {
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    // The first line gives 800 + 144 = 944 and the second 102 + 1.02 = 103.02, together 1047.02.
    EXPECT_DOUBLE_EQ(editor.header().num("GENTUT"), 1047.02);
    EXPECT_DOUBLE_EQ(editor.header().num("Kalan"), 747.02);
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
    EXPECT_EQ(editor.header().text("Yaziile"), u("BİNKIRKYEDİ TL  İKİ KR"));
    // A second, local report is prepared so that its layout and texts can be examined.
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, InvoiceOutput::Graphic, editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    EXPECT_TRUE(report.layout().page.printerName.isEmpty());
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    const QStringList texts = report.prepared().texts(0);
    // The list is searched for whole entries, not parts of them, so each value must be printed as
    // a text of its own, with a comma before the decimals and a dot between thousands.
    for (const char* expected : {"ALIŞ FATURASI", "LİMON TİCARET", "1234", "BLG77", "PORTAKAL", "800,00",
                                 "1.047,02", "747,02", "Yalnız: BİNKIRKYEDİ TL  İKİ KR"})
        EXPECT_TRUE(texts.contains(u(expected))) << expected << "\n" << texts.join(" | ").toStdString();
}

TEST_F(PurchasePrint, theTextTemplateReadsOnlyColumnsTheInvoiceHas) {
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, InvoiceOutput::Text, editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    // An empty page would also have no missing names, so the content is checked separately.
    EXPECT_TRUE(report.prepared().hasContent());
}
