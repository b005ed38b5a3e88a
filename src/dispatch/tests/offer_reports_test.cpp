// The given-offer printout and slip list: what they read and their windows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "dispatch/offer_reports.h"
#include "documents/family/tests/documents_test_support.h"
#include "report/preview_window.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "stock/warehouse_flow_report.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using zitra::documents::test::company;

namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The run's clock and the IRSTAR of the seeded offers share this date, so no result depends on the
// day the tests run.
const QDate kToday{2026, 3, 10};

// Gives each test a program home, a clean set of offer tables and the registered report forms. A
// test seeds rows with offer() or offerLine(), opens a form by its class name, clicks its buttons
// by object name and reads the result back through listed() and the form's own accessors.
class OfferReportsTest : public ::testing::Test {
  public:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        // The print templates are copied into the temporary home under their relative path. The
        // folder is made first because QFile::copy creates none, and a failed copy ends the set-up
        // at once.
        for (const char* name : {"WRAPOR/teklifler.prt", "WRAPOR/verilenteklifdokumu.prt"}) {
            const QString target = QDir(home.path()).filePath(QString::fromUtf8(name));
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/" + QString::fromUtf8(name), target));
        }
        // The database, company and clock are in place before a form is opened, since the forms
        // are created through this same context.
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = company();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kToday);
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "firma"});
        zitra::dispatch::registerOfferReports(run.context.forms());
        // Account 120 is the one on file; offers of another account, or a bound such as 999, find
        // no name in firma.
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA TARIM')", {company()});
    }
    // The form goes while the context it was opened from still lives. A test that already deleted
    // it is no problem: the QPointer is null by then, and deleting null does nothing.
    void TearDown() override {
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // Opens the form through the registry and remembers it in the fixture. An unregistered name or
    // another window type gives null and a failed expectation. The pointer is overwritten without
    // deleting the form it held, so a test that opens a second form deletes the first itself.
    zitra::report_form::ReportForm* open(const char* className) {
        form = qobject_cast<zitra::report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        if (form)
            form->show();
        return form;
    }
    // An offer header of the type with its invoicing mark and VAT slots; NULL groups stand for an account
    // without groups.
    void offer(double type, double number, double account, double kalan, double gentut,
               const QVariantList& vat = {}) {
        // IRSNO is stored as ten times the slip number, offer 2 as 20, so a test that reads FISNO
        // can't pass on the wrong column. The vat list holds six values in column order: {18, 18,
        // 100, 8, 8, 100} is rate 18 with tax 18 on 100, then rate 8 with tax 8 on 100. An empty
        // list becomes six zeros to fill the placeholders.
        db.exec(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, HESAPTURU, "
            "FIRMAGRUPKODU, SATICIKODU, Kalan, GENTUT, KDV1, KDV1TOP, KDV1KDVSIZMATRAH, KDV2, KDV2TOP, "
            "KDV2KDVSIZMATRAH) VALUES (?, ?, ?, ?, ?, ?, 'ALFA TARIM', NULL, NULL, NULL, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            QVariantList{company(), type, number, number * 10, kToday, account, kalan, gentut} +
                (vat.isEmpty() ? QVariantList{0, 0, 0, 0, 0, 0} : vat));
    }
    // Writes a line with no header, which is enough for the printout. The code doubles as the
    // name, the amount goes into both total columns, and a group left out is bound as NULL.
    void offerLine(double type, double number, int sira, const QString& code, double quantity, double amount,
                   QVariant group = QVariant()) {
        db.exec(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, MALKODU, MALADI, "
            "MIKTAR, TUTAR, TOPLAMSATIRTUTARI, STOKGRUPKODU) VALUES (?, ?, ?, ?, ?, ?, 120, ?, ?, ?, ?, ?, "
            "?)",
            {company(), type, number, sira, number * 10, kToday, code, code, quantity, amount, amount,
             group});
    }
    // Keeps the order of the form's rows, so comparing the result checks the sorting as well as
    // the selection. A field the rows lack comes out as empty strings.
    QStringList listed(const char* field) const {
        QStringList out;
        for (const QVariantMap& row : form->rows()) out << row.value(QString::fromLatin1(field)).toString();
        return out;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    zitra::db::Database& db = zitra::testing::testDatabase();
    QPointer<zitra::report_form::ReportForm> form;
};

TEST_F(OfferReportsTest, thePrintoutListsGivenOfferLinesOnlyWithTheDefaultBoundsTakingLinesWithoutGroups) {
    offerLine(232, 1, 1, "MN", 10, 100);  // no group, no representative: counts as 0
    offerLine(232, 1, 2, "PR", 5, 50, 7.0);
    offerLine(232, 2, 1, "MN", 1, 10);
    offerLine(230, 3, 1, "MN", 99, 990);  // a sales order
    offerLine(233, 4, 1, "MN", 99, 990);  // a received offer
    open(zitra::dispatch::kOfferPrintoutClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satış Teklif Dökümleri"));
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(" | ").toStdString();
    // The first offer's two lines come before the second's; the 99-piece lines of types 230 and
    // 233 stay out.
    EXPECT_EQ(listed("MALKODU"), (QStringList{"MN", "PR", "MN"}));
    EXPECT_EQ(widget<QLineEdit>(form, "accountFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    // The upper item bound is the letter ş thirteen times over, a text bound where the account has
    // a number.
    EXPECT_EQ(widget<QLineEdit>(form, "itemTo")->text(), QString(13, QChar(0x015F)));
    // 100 + 50 + 10 = 160. A sales order or received offer let in would add 990.
    EXPECT_EQ(widget<QLabel>(form, "footer_TUTAR")->text(), "160,00");
    // A group range keeps only the lines of its groups.
    widget<QLineEdit>(form, "itemGroupFrom")->setText("7");
    widget<QLineEdit>(form, "itemGroupTo")->setText("7");
    click(form, "Listele");
    // The MN lines have no group and so fall outside 7 to 7.
    EXPECT_EQ(listed("MALKODU"), QStringList{"PR"});
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(OfferReportsTest, aBoundThatIsNoWholeNumberListsNothingAndSaysSo) {
    offerLine(232, 1, 1, "MN", 10, 100);
    for (const char* className :
         {zitra::dispatch::kOfferPrintoutClass, zitra::dispatch::kOfferSlipListClass}) {
        open(className);
        widget<QLineEdit>(form, "accountTo")->setText("1.5");
        click(form, "Listele");
        ASSERT_FALSE(run.prompter.messageTexts().isEmpty()) << className;
        EXPECT_EQ(run.prompter.messageTexts().last(), zitra::report_form::notWholeNumberMessage("1.5"))
            << className;
        EXPECT_TRUE(form->rows().empty()) << className;
        // The next round's open() would otherwise overwrite the pointer and leave this form
        // behind.
        delete form.data();
    }
}

TEST_F(OfferReportsTest, theSlipListSplitsOpenAndInvoicedOffersAndSumsTheirVatByRate) {
    // Offers 1 and 2 have Kalan 0, offers 3 and 4 have 1 and 2, and the first two criteria split
    // on zero against nonzero. Number 5 also has Kalan 0 but is of type 230, so it would show up
    // in the first list if the type were ignored.
    offer(232, 1, 120, 0, 118, {18, 18, 100, 8, 8, 100});
    offer(232, 2, 120, 0, 108, {8, 4, 50, 1, 1, 100});
    offer(232, 3, 120, 1, 50);
    offer(232, 4, 120, 2, 60);
    offer(230, 5, 120, 0, 999);
    open(zitra::dispatch::kOfferSlipListClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satış Teklif Fiş Listesi"));
    EXPECT_TRUE(widget<QRadioButton>(form, "criterion0")->isChecked());
    click(form, "Listele");
    EXPECT_EQ(listed("FISNO"), (QStringList{"1", "2"}));
    QTableView* vat = form->totalsGrid();
    ASSERT_NE(vat, nullptr);
    // Four filled slots make three rows because rate 8 occurs in both offers; its tax is 8 + 4 =
    // 12.
    ASSERT_EQ(vat->model()->rowCount(), 3);
    EXPECT_EQ(vat->model()->index(0, 0).data().toString(), "18");
    EXPECT_EQ(vat->model()->index(1, 0).data().toString(), "8");
    EXPECT_EQ(vat->model()->index(1, 2).data().toString(), "12");
    EXPECT_EQ(vat->model()->index(2, 0).data().toString(), "1");
    // Choosing a criterion lists again by itself, without Listele.
    click(form, "criterion1");
    EXPECT_EQ(listed("FISNO"), (QStringList{"3", "4"}));
    click(form, "criterion2");
    EXPECT_EQ(listed("FISNO"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(form->summary().value("RAPORKRITERI").toString(), QString::fromUtf8("TÜMÜ"));
    // One account in both bounds names it; a code not on file names "TÜMÜ".
    widget<QLineEdit>(form, "accountFrom")->setText("120");
    widget<QLineEdit>(form, "accountTo")->setText("120");
    click(form, "Listele");
    EXPECT_EQ(form->summary().value("CARIHESAPADI").toString(), "ALFA TARIM");
    widget<QLineEdit>(form, "accountFrom")->setText("999");
    widget<QLineEdit>(form, "accountTo")->setText("999");
    click(form, "Listele");
    EXPECT_EQ(form->summary().value("CARIHESAPADI").toString(), QString::fromUtf8("TÜMÜ"));
    // No offer belongs to account 999, so the empty listing is reported as well.
    EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8("İstenilen Kayıtlar Bulunamadı !"));
}

}  // namespace
