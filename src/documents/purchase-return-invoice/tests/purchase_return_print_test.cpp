// The purchase return printed from its delivered templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/family/invoice_print.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// The program folder with the delivered return templates, and a return of three lines.
class PurchaseReturnPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/alisiadefaturasi.prt");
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
        header.set("Alinan", -300.0);
        header.set("SATICIADI", u("MEHMET"));
        typedLine(editor, u("P1"), u("PORTAKAL"), u("KG"), 100, 8, 18);
        typedLine(editor, u("L1"), u("LİMON"), u("KG"), 25.5, 4, 1);
        typedLine(editor, u("M1"), u("MANDALİNA"), u("KG"), 10, 0.0125, 18);
    }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    QTemporaryDir home;
    PurchaseReturnEditor editor{testDatabase(), login()};
    zitra::testing::ScriptedPrompter prompter;
};

}  // namespace

// 800 with VAT 18, 102 with VAT 1 and 0.125 with VAT 18 (kept to the kuruş: 0,13 and a VAT of 0,02): the
// total is printed and kept as the lines sum it, what is left adds the balance taken with the supplier, and no
// balance before or after is made up.
TEST_F(PurchaseReturnPrint, bothTemplatesPrintTheReturnWithItsTotalAsComputed) {
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_NEAR(editor.header().num("GENTUT"), 1047.17, 1e-9);
    EXPECT_NEAR(editor.header().num("Kalan"), 747.17, 1e-9);
    EXPECT_TRUE(editor.header().isEmpty("ESKIBAKIYE"));
    EXPECT_TRUE(editor.header().isEmpty("YENIBAKIYE"));
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
    EXPECT_DOUBLE_EQ(editor.header().num("KDV1"), 1);
    EXPECT_DOUBLE_EQ(editor.header().num("KDV2"), 18);
    EXPECT_EQ(editor.header().text("Yaziile"), u("BİNKIRKYEDİ TL  ONYEDİ KR"));
    for (const InvoiceOutput output : {InvoiceOutput::Graphic, InvoiceOutput::Text}) {
        SCOPED_TRACE(output == InvoiceOutput::Graphic ? "graphic" : "text");
        zitra::report::Report report;
        const zitra::report::Outcome prepared = prepareInvoice(report, output, editor);
        ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        const QString texts = report.prepared().texts(0).join(u'|');
        for (const char* expected :
             {"ALIŞ İADE FATURASI", "LİMON TİCARET", "MEHMET", "1234", "PORTAKAL", "1.047,17"})
            EXPECT_TRUE(texts.contains(u(expected))) << expected << "\n" << texts.toStdString();
    }
}
