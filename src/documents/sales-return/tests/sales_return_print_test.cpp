// The sales return printed from its delivered templates, and its amount discount spread over the lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/document_discounts.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/sales-return/sales_return_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// The literals hold Turkish letters in UTF-8. Reading them as Latin-1 would split a letter such as
// İ into two characters, and no comparison with the editor's text would match.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// The program folder with the delivered return templates, and a return of two lines.
class ReturnPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rows left by another test would shift the balance: YENIBAKIYE is expected at exactly
        // minus the return's total.
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/satisiadefaturasi.prt");
            // QFile::copy neither creates folders nor overwrites, so mkpath comes first and the
            // home is a fresh temporary folder. A failed copy ends SetUp, and the test body is
            // then skipped.
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        DocRow& header = editor.header();
        header.set("FISNO", 7.0);
        header.set("FATNO", 1234.0);
        header.set("FISTAR", QDate(2026, 3, 10));
        header.set("FIRKOD", 120.0);
        header.set("FIRMAADI", u("LİMON TİCARET"));
        header.set("DOVIZKUR", 1.0);
        // Stored negative, so that adding it to the total gives what is left: 1047.02 - 300 =
        // 747.02.
        header.set("Alinan", -300.0);
        // 100 × 8 = 800 with 144 VAT, then 25.5 × 4 = 102 with 1.02 VAT: 944 + 103.02 = 1047.02.
        line("P1", "PORTAKAL", 100, 8, 18);
        line("L1", "LİMON", 25.5, 4, 1);
    }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    void line(const char* code, const char* name, double quantity, double price, double vat) {
        typedLine(editor, u(code), u(name), u("KG"), quantity, price, vat);
    }

    QTemporaryDir home;
    // Built with the fixture, before SetUp clears the tables and fills the header. gtest makes a
    // new fixture for each test, so a discount or expense set in one does not reach the next.
    SalesReturnEditor editor{testDatabase(), login()};
    zitra::testing::ScriptedPrompter prompter;
};

}  // namespace

// 800 with VAT 18 and 102 with VAT 1: 1047.02, and what is left adds the balance taken with the customer.
TEST_F(ReturnPrint, bothTemplatesPrintTheReturnWithItsTotalInWords) {
    // The print runs first because the figures checked below are read from the header after it.
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor.header().num("GENTUT"), 1047.02);
    EXPECT_DOUBLE_EQ(editor.header().num("Kalan"), 747.02);
    EXPECT_DOUBLE_EQ(editor.header().num("YENIBAKIYE"), -1047.02);
    // ODM counts the printings: it was not set before, and one print makes it 1.
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
    EXPECT_EQ(editor.header().text("Yaziile"), u("BİNKIRKYEDİ TL  İKİ KR"));
    for (const InvoiceOutput output : {InvoiceOutput::Graphic, InvoiceOutput::Text}) {
        SCOPED_TRACE(output == InvoiceOutput::Graphic ? "graphic" : "text");
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, output, editor);
        ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
        // The template must not carry a printer's name of its own.
        EXPECT_TRUE(report.layout().page.printerName.isEmpty());
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        const QString texts = report.prepared().texts(0).join(u'|');
        for (const char* expected : {"SATIŞ İADE FATURASI", "LİMON TİCARET", "1234", "PORTAKAL", "1.047,02"})
            EXPECT_TRUE(texts.contains(u(expected))) << expected << "\n" << texts.toStdString();
    }
}

TEST_F(ReturnPrint, theAmountDiscountKeepsSmallLinesAndTheFooterIsTheLinesTotal) {
    // 20 is an amount, not a percent. It is spread over lines of 800 and 102, and the smaller one
    // must still end above zero.
    ASSERT_TRUE(spreadInvoiceDiscount(editor, 20));
    double shares = 0;
    for (const DocRow& line : editor.lines()) {
        EXPECT_GT(line.num("TOPLAMSATIRTUTARI"), 0) << line.text("MALKODU").toStdString();
        shares += line.num(kInvoiceDiscountShareColumn);
    }
    // Whatever rounding the spreading does, the shares must add up to the discount given.
    EXPECT_NEAR(shares, 20, 1e-9);
    // Set after the discount is spread and before totalsCalc, so the 5 shows up in the grand total
    // while the lines' net and VAT are summed without it.
    editor.expenses() = {5, 0, 0};
    const FooterTotals footer = editor.totalsCalc();
    double net = 0, vat = 0;
    for (const DocRow& line : editor.lines()) {
        net += line.num("KDVSIZISKDUSTUTAR");
        vat += line.num("KDVTUT");
    }
    EXPECT_NEAR(footer.net, net, 1e-9);
    // "Net Tutarı" holds the expenses.
    EXPECT_NEAR(footer.grandTotal, net + vat + 5, 1e-9);
}
