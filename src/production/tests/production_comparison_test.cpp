// The production comparison and waste analysis: one row per material in the chosen unit of its card, and
// the window listed as a user lists it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "db/row_values.h"
#include "production/production_comparison.h"
#include "production/production_forms.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::testing;
using zitra::db::number;
using zitra::text::s;

namespace {

// Puts a few plan and receipt lines straight into the tables and checks the rows comparisonRows
// makes of them, then the same kind of figures as the waste and comparison windows list and print
// them. The fixture empties the tables and adds two cards before each test, and the test then adds
// its own lines. The two comparisons differ in where the target comes from: Waste sets two
// quantities of the receipt lines against each other, while PlanAgainstReceipts sets plan lines
// against receipt lines. The stored lines are dated kDay, so the window tests set the clock to
// that day before they open a form.
const QDate kDay(2024, 1, 15);

class ComparisonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearTables({"stkdet", "uretimplanlamadetay", "stok"});
        // One KOLI of M1 is 12 KG. M2 has no second unit, which gives the tests a card that cannot
        // be shown in unit 1.
        card("M1", "PORTAKAL", "KG", "KOLI", 12);
        card("M2", "LIMON", "KG", "", 0);
    }
    static QString company() { return QString::fromLatin1(kCompany); }
    // Shared by receipt() and plan() and not reset between tests. Both store under slip number 1,
    // so the rising line number is what keeps their rows apart.
    static inline int line = 0;
    static void card(const char* code, const char* name, const char* unit, const char* second,
                     double factor) {
        testDatabase().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) VALUES (?, ?, ?, ?, ?, ?)",
            {company(), code, s(name), unit, second, factor});
    }
    // The planned quantity goes to BMIKTAR and comes back as HEDEF in the waste rows; the produced
    // quantity goes to MIKTAR and comes back as SATIS. The batch is stored in POZISYON, the column
    // the batch bounds are tested through.
    static void receipt(const char* code, const char* unit, double planned, double quantity, double amount,
                        double batch = 1, const QDate& day = kDay) {
        testDatabase().exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, BMIKTAR, "
            "MIKTAR, "
            "KDVSIZISKDUSTUTAR, POZISYON, DONEM, DONEMKODU, STOKGRUPKODU) VALUES (?, 232, "
            "1, ?, ?, ?, 'X', ?, ?, ?, ?, ?, 1, 1, 0)",
            {company(), ++line, day, code, unit, planned, quantity, amount, batch});
    }
    static void plan(const char* code, const char* unit, double quantity, double amount) {
        testDatabase().exec(
            "INSERT INTO uretimplanlamadetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
            "MIKTAR, "
            "TUTAR, DONEM, DONEMKODU, BOLUM, ISYERI, STOKGRUPKODU) VALUES (?, 219, 1, ?, ?, ?, 'X', ?, ?, ?, "
            "1, 1, 0, 0, 0)",
            {company(), ++line, kDay, code, unit, quantity, amount});
    }
    // The code bounds run from "0" to a row of ş so that the test codes fall between them. Unit 0
    // asks for the first unit of the card and unit 1 for the second; the batch bounds keep the
    // defaults of ComparisonFilter.
    static ComparisonFilter everything(int unit = 0) {
        ComparisonFilter f;
        f.company = company();
        f.from = kDay;
        f.to = kDay;
        f.codeFrom = "0";
        f.codeTo = s("şşşşşşşşşşşşş");
        f.unit = unit;
        return f;
    }
};

TEST_F(ComparisonTest, theWasteIsTheProducedLessTheActualQuantityAsStored) {
    receipt("M1", "KG", 10.4, 9.5, 38.12345);
    const auto rows = comparisonRows(testDatabase(), everything(), ComparisonKind::Waste);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(number(rows[0], "HEDEF"), 10.4, 1e-9);
    EXPECT_NEAR(number(rows[0], "SATIS"), 9.5, 1e-9);
    // 10.4 - 9.5 leaves 0.9, and 0.9 / 10.4 is 8.6538 percent: the share is taken of the target,
    // not of the produced quantity.
    EXPECT_NEAR(number(rows[0], "KALAN"), 0.9, 1e-9);
    EXPECT_NEAR(number(rows[0], "KALANYUZDE"), 8.6538, 1e-4);
    // A receipt line has one amount, so target and actual both show it, with four decimals
    // (38.12345 becomes 38.1235), and the difference is exactly zero.
    EXPECT_EQ(number(rows[0], "HEDEFTUTAR"), 38.1235);
    EXPECT_EQ(number(rows[0], "SATISTUTAR"), 38.1235);
    EXPECT_EQ(number(rows[0], "KALANTUTAR"), 0);
}

TEST_F(ComparisonTest, linesCountInTheChosenUnitOfTheCardAndOthersCountNothing) {
    plan("M1", "KG", 100, 50);
    receipt("M1", "KOLI", 0, 5, 30);
    // KASA is neither unit of M1, so this line must add neither its quantity nor its amount: the
    // done amount stays 30, not 129.
    receipt("M1", "KASA", 0, 99, 99);
    receipt("M2", "KG", 0, 4, 8);
    // No card exists for M9. It still gets a row, but with an undefined unit and zero figures.
    receipt("M9", "", 0, 3, 3);
    // M1 in unit 0: 5 KOLI are 60 KG, so 40 of 100 are left and the share is 60. In unit 1 the
    // plan becomes 100 / 12 KOLI against 5, and the share stays 60. M2 has no plan, so 4 produced
    // leave -4, and its share is 0 instead of a division by zero.
    const struct {
        int unit;
        const char* code;
        const char* shownUnit;
        double target, done, left, share;
        double targetAmount, doneAmount;
    } cases[] = {
        {0, "M1", "KG", 100, 60, 40, 60, 50, 30},
        {1, "M1", "KOLI", 100.0 / 12, 5, 100.0 / 12 - 5, 60, 50, 30},
        {0, "M2", "KG", 0, 4, -4, 0, 0, 8},
        {1, "M2", "Tanımsız", 0, 0, 0, 0, 0, 0},
        {0, "M9", "Tanımsız", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto rows =
            comparisonRows(testDatabase(), everything(c.unit), ComparisonKind::PlanAgainstReceipts);
        // A material whose lines count nothing in the chosen unit keeps its row, so there are
        // three rows in both units.
        ASSERT_EQ(rows.size(), 3u);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QVariantMap& r) {
            return r.value("KODU").toString() == c.code;
        });
        ASSERT_NE(row, rows.end()) << c.code;
        const std::string at = std::string(c.code) + " unit " + std::to_string(c.unit);
        EXPECT_EQ(row->value("BIRIM").toString(), s(c.shownUnit)) << at;
        EXPECT_NEAR(number(*row, "HEDEF"), c.target, 1e-9) << at;
        EXPECT_NEAR(number(*row, "SATIS"), c.done, 1e-9) << at;
        EXPECT_NEAR(number(*row, "KALAN"), c.left, 1e-9) << at;
        EXPECT_NEAR(number(*row, "GERCEKTUZDE"), c.share, 1e-9) << at;
        EXPECT_NEAR(number(*row, "HEDEFTUTAR"), c.targetAmount, 1e-9) << at;
        EXPECT_NEAR(number(*row, "SATISTUTAR"), c.doneAmount, 1e-9) << at;
    }
}

TEST_F(ComparisonTest, theBatchBoundsPickOneOrdersReceipts) {
    receipt("M1", "KG", 10, 9, 1, 7);
    receipt("M1", "KG", 20, 20, 1, 8);
    ComparisonFilter f = everything();
    // Equal bounds pick a single batch, both ends included. With both receipts let through, the
    // target would be 30.
    f.batchFrom = 7;
    f.batchTo = 7;
    const auto rows = comparisonRows(testDatabase(), f, ComparisonKind::Waste);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(number(rows[0], "HEDEF"), 10);
}

TEST_F(ComparisonTest, theWindowFillsItsDefaultsListsAndRefusesABoundThatIsNoWholeNumber) {
    receipt("M1", "KG", 10.4, 9.5, 38);
    TestContext run;
    run.logInAdministrator();
    // The test types no dates, so the receipt of kDay is listed only if the dates the window takes
    // by itself cover that day.
    run.clock.setToday(kDay);
    registerProductionForms(run.context.forms());
    auto* form = qobject_cast<zitra::report_form::ReportForm*>(
        run.context.forms().open(QString::fromLatin1(kWasteReportClass)));
    ASSERT_TRUE(form);
    form->show();
    click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "batchTo")->text(), "999999999");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), s("şşşşşşşşşşşşş"));
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(0), "M1");
    // The grid shows text, not numbers: a decimal comma, two decimals, and the percent sign on the
    // share, 8.6538 becoming 8,65%.
    EXPECT_EQ(rows[0].mid(3, 4), (QStringList{"10,40", "9,50", "0,90", "8,65%"}));

    widget<QLineEdit>(form, "isyeriFrom")->setText("1.5");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().contains(s("'1.5' geçerli bir tam sayı değil")))
        << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(shownRowCount(form->grid()), 1) << "what was listed stays";
    delete form;
}

TEST_F(ComparisonTest, theListedComparisonPrintsOnTheDeliveredTemplate) {
    plan("M1", "KG", 100, 50);
    receipt("M1", "KG", 0, 60, 30);
    QTemporaryDir home;
    // The variable holds for the whole process, so it is set before the context is built and
    // undone at the end of the test, while the temporary directory still exists.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(sourceDir() + "/share/WRAPOR/uretimkarsilastirma.prt",
                            home.path() + "/WRAPOR/uretimkarsilastirma.prt"));
    TestContext run;
    run.logInAdministrator();
    run.context.sirketBilgileri().CompanyName = s(kCompanyName);
    run.clock.setToday(kDay);
    registerProductionForms(run.context.forms());
    auto* form = qobject_cast<zitra::report_form::ReportForm*>(
        run.context.forms().open(QString::fromLatin1(kComparisonReportClass)));
    ASSERT_TRUE(form);
    form->show();
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // The summary carries the total of the actual quantity and the company name set above, which
    // the test sets before the form is opened.
    EXPECT_EQ(form->summary()["gercek"].toDouble(), 60);
    EXPECT_EQ(form->summary()["SIRKET"].toString(), s(kCompanyName));
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    delete form;
    zitra::testing::restoreProgramHome();
}

}  // namespace
