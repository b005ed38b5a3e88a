// The cost and quality report windows driven as a user would, and the templates they print through.
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include "planning/cost_report_forms.h"
#include "planning/quality_report_forms.h"
#include "planning/tests/planning_test_support.h"
#include "report/template_xml.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Fills a few tables with one cost centre and two quality tests, then opens the report forms by
// class name, presses "Listele" and reads the grid, the bounds, the messages and the summary
// values. The fixture sets the database, login, clock and form registration in one shared context
// before a form is opened, and the seeded rows carry the same company and period as that login.
// The template test stands apart: it uses no fixture and only parses files from the source tree.
class ReportWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests compare exact row counts, so rows left by other tests would break them.
        zitra::testing::clearTables(
            {"maliyetyerleri", "maliyettakivimidetay", "kalitekontroltestana", "firma"});
        exec(QStringLiteral(
                 "INSERT INTO maliyetyerleri (SIRKOD, KODU, DONEM, DONEMKODU, ADI) VALUES (?, 4, 1, 1, "
                 "'PAKETLEME')"),
             {kCompany});
        exec(QStringLiteral(
                 "INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, GENELGIDERADI, "
                 "TUTAR, ISARET) VALUES (?, 4, 1, 1, 1, 'ELEKTRİK', 600, 1)"),
             {kCompany});
        // Two tests of the same material and day that differ in supplier, so a supplier range can
        // pick out one of them.
        for (const auto& [number, supplier] : {std::pair{1, 300}, std::pair{2, 301}})
            exec(QStringLiteral(
                     "INSERT INTO kalitekontroltestana (SIRKOD, FISNO, TURU, DONEM, DONEMKODU, TARIH, "
                     "FIRKOD, MALZEMEKODU) VALUES (?, ?, '2', 1, 1, '2026-12-19', ?, 'M01')"),
                 {kCompany, number, supplier});
        // Only supplier 300 gets a card. The test of supplier 301 must still be listed without
        // one.
        exec(QStringLiteral(
                 "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 300, 'TEDARİKÇİ A', "
                 "'Aktif')"),
             {kCompany});
        run.context.setDatabase(&db());
        // Held by reference, so the assignments below change the context's own login.
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = kCompany;
        login.CompanyName = QStringLiteral("TEST");
        login.DONEM = login.DONEMKODU = 1;
        // The same day as the TARIH of the quality tests above; the tests type no dates
        // themselves.
        run.clock.setToday(QDate(2026, 12, 19));
        registerCostReportForms(run.context.forms());
        registerQualityReportForms(run.context.forms());
    }
    // TearDown runs before the fixture's members are destroyed, so the windows go while the
    // context they were opened from still exists.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    report_form::ReportForm* open(const char* className) {
        auto* form =
            dynamic_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }
    zitra::testing::TestContext run;
};

TEST_F(ReportWindows, theCostCentreAnalysisListsEachCentreWithItsLinesAndKeepsThemWhenARangeFindsNothing) {
    auto* form = open(kCostCentreReportClass);
    zitra::testing::click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "codesTo")->text(), "99999999");  // the empty bound shows what it took
    auto* grid = widget<QTableView>(form, "resultGrid");
    // Three rows come from one centre with one expense line: the two checked below follow a first
    // row. ASSERT stops the test here if there are fewer, as rows 1 and 2 are read next.
    ASSERT_EQ(shownRows(grid).size(), 3);
    EXPECT_TRUE(shownRows(grid)[1].contains(QString::fromUtf8("İşlem Gördü")));
    EXPECT_TRUE(shownRows(grid)[2].contains("ARA TOPLAM"));
    // The upper bound still holds 99999999, so the range is now 5 to 99999999 and misses centre 4,
    // the only one.
    replaceText(widget<QLineEdit>(form, "codesFrom"), "5");
    zitra::testing::click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8("Belirtilen Aralıkta Bilgi Bulunamadı"));
    EXPECT_EQ(shownRows(grid).size(), 3);
}

TEST_F(ReportWindows, thePurchaseResultsNameTheSupplierInTheHeadingOnlyForOneCode) {
    auto* form = open(kPurchaseResultReportClass);
    zitra::testing::click(form, "Listele");
    EXPECT_EQ(shownRows(widget<QTableView>(form, "resultGrid")).size(), 2);
    EXPECT_EQ(form->summary().value("FIRMA").toString(), QString::fromUtf8("Tümü"));
    // Both ends have to be 300 for the range to mean one supplier; only then does the heading show
    // a name from the firm card.
    replaceText(widget<QLineEdit>(form, "supplierFrom"), "300");
    replaceText(widget<QLineEdit>(form, "supplierTo"), "300");
    zitra::testing::click(form, "Listele");
    EXPECT_EQ(shownRows(widget<QTableView>(form, "resultGrid")).size(), 1);
    EXPECT_EQ(form->summary().value("FIRMA").toString(), QString::fromUtf8("TEDARİKÇİ A"));
    // The material bounds were left empty, so the heading keeps "Tümü" even though the one row
    // listed is of M01.
    EXPECT_EQ(form->summary().value("MALZEMEADI").toString(), QString::fromUtf8("Tümü"));
}

TEST(PlanningTemplates, theDeliveredTemplatesAreReadable) {
    for (const char* name :
         {"maliyet.prt", "Genelgiderkartlari.prt", "maliyerlerianalizraporu.prt", "Maliyetanalizraporu.prt",
          "kalitekontroltesti.prt", "uretimkalitekontroltestsonuclari.prt", "kalitekontroltestsonuclari.prt",
          "kalitekontroltestlistesi.prt", "uretimkalitekontroltestraporları.prt",
          "satinalamakalitekontroltestraporları.prt"}) {
        SCOPED_TRACE(name);
        // Some names contain the letter "ı", so they are read as UTF-8 to match the files on disk.
        QFile file(zitra::testing::sourceDir() + "/share/WRAPOR/" + QString::fromUtf8(name));
        // A template that can't be opened ends the whole test, while one that can't be parsed is
        // reported and the loop goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(zitra::report::parseTemplate(file.readAll()));
    }
}

}  // namespace
}  // namespace zitra::planning::test
