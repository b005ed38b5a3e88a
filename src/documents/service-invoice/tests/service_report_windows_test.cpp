// The service reports' windows listed and printed as a user does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

#include "documents/family/tests/documents_test_support.h"
#include "documents/service-invoice/service_invoice.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace {

using zitra::documents::test::company;
using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

// Each test gets its own temporary home folder, emptied tables and freshly registered forms. The
// window is held in a QPointer, which turns null as soon as the window is deleted, so a test may
// delete it early and TearDown can still run its own delete.
class ServiceReportWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        // The names go through fromUtf8 because the last one holds a letter outside ASCII. A
        // failed copy ends SetUp at once, and the test body is then not run.
        for (const char* name : {"hizmetekstresi.prt", "gruphizmetbakiye.prt", "hizmetbakiyelistesi.prt",
                                 "hizmetfaturalarılistesi.prt"})
            ASSERT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + QString::fromUtf8(name),
                            QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + QString::fromUtf8(name))));
        run.context.setDatabase(&testDatabase());
        run.context.sirketBilgileri().SIRKOD = company();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        // A fixed day keeps dates taken from this clock independent of the day the tests run; the
        // invoices of the last test bear this same date.
        run.clock.setToday(QDate(2026, 3, 10));
        zitra::testing::clearTables({"stkdet", "hizmetkarti", "gruphizmet", "stkfishizmet", "firma"});
        zitra::documents::registerServiceInvoices(run.context.forms());
    }
    void TearDown() override {
        // The window goes while the context it was opened from is still alive. Deleting a null
        // pointer does nothing, which covers a test that has already deleted its window.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // Keeps the window in the member as well as returning it, so the tests can go on through form
    // and TearDown can find it.
    zitra::report_form::ReportForm* open(const char* className) {
        form = qobject_cast<zitra::report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className), {}));
        EXPECT_TRUE(form);
        form->show();
        return form;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    QPointer<zitra::report_form::ReportForm> form;
};

TEST_F(ServiceReportWindows, theStatementAndTheGroupStatementAskForTheirCodeFirst) {
    const struct {
        const char* className;
        const char* caption;
        const char* refusal;
    } cases[] = {{"Thizmetekstresi", "Hizmet Kartı Ekstresi", "Cari Kodunu Boş Geçemezsiniz!!!"},
                 {"Tgruphizmetekstresi", "Grup Hizmet Kartı Ekstresi", "Hizmet Kodunu Boş Geçemezsiniz!!!"}};
    for (const auto& c : cases) {
        open(c.className);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2009, 1, 1));
        click(form, "Listele");
        // Nothing here empties the message list between the two windows, so on the second pass
        // this check alone could be met by the first window's message. Comparing the last text,
        // worded differently for each window, shows that the second one refused as well.
        ASSERT_FALSE(run.prompter.messageTexts().isEmpty()) << c.className;
        EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(shownRowCount(form->grid()), 0);
        // This also sets form to null, so the next pass starts without an open window.
        delete form.data();
    }
}

TEST_F(ServiceReportWindows, theStatementOfATypedServiceListsItsInvoicesAndPrints) {
    testDatabase().exec("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI) VALUES (?, '7', 'NAKLİYE')",
                        {company()});
    // No dates are typed in this test: 5 March 2026 lies after the window's default start of 1
    // January 2009 and before the fixed today.
    testDatabase().exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO, FISTAR, MALKODU, TIP, "
        "TOPLAMSATIRTUTARI, FIRMAADI) VALUES (?, 120, 1, 1, 31, '2026-03-05', '7', 'Hizmet', 236, "
        "'MÜŞTERİ')",
        {company()});
    open("Thizmetekstresi");
    auto* code = widget<QLineEdit>(form, "code");
    code->setText("7");
    code->setFocus();
    // Setting the text from code emits neither returnPressed nor editingFinished, so the Return a
    // user would press is sent separately before the name is expected.
    zitra::testing::pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), QString::fromUtf8("NAKLİYE"));
    click(form, "Listele");
    // The carried row is listed even though nothing is stored before the range, so one invoice
    // gives two rows.
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "DEVREDEN DURUM");
    EXPECT_EQ(shownText(form->grid(), 1, 3), QString::fromUtf8("VERİLEN HİZMET"));
    EXPECT_EQ(shownText(form->grid(), 1, 6), "236");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(ServiceReportWindows, theInvoiceReportListsTheChosenKindWithItsVatByRate) {
    // The two invoices differ in kind, party and rate, so a mix-up shows in any of the checked
    // cells: type 20 is 1000 at 18 percent with 180 VAT, type 10 is 50 at 8 percent with 4 VAT.
    testDatabase().exec(
        "INSERT INTO stkfishizmet (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, FISTUT, "
        "NETFISTUT, "
        "KDVTUT, GENTUT, KDV1, KDV1TOP, KDV1KDVSIZMATRAH) VALUES (?, 20, 1, 5, '2026-03-10', 100, 'MÜŞTERİ', "
        "1000, 1000, 180, 1180, 18, 180, 1000), (?, 10, 1, 9, '2026-03-10', 200, 'SATICI', 50, 50, 4, 54, 8, "
        "4, "
        "50)",
        {company(), company()});
    open("Thizmetfaturasilistesi");
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Hizmet Fatura  Listesi / KDV Raporu"));
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "SATICI");
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    ASSERT_EQ(shownRowCount(form->totalsGrid()), 1);
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 1), "8");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), QString::fromUtf8("ALINAN HİZMET FATURASI"));
    // Choosing the other kind lists again by itself; Listele is not clicked a second time.
    click(form, "kind1");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 3), QString::fromUtf8("MÜŞTERİ"));
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 1), "18");
    // Only the beginning is compared, which leaves the decimals and their separator open.
    EXPECT_TRUE(shownText(form->totalsGrid(), 0, 3).startsWith("180"))
        << shownText(form->totalsGrid(), 0, 3).toStdString();
}

}  // namespace
