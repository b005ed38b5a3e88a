/*
 * Checks two stock reports at two levels: the listing functions run straight on database rows, and
 * the report windows are driven by clicks and read back through their rows, summary and widgets. A
 * test writes its stock lines with add(), then either passes a filter from everything() to a
 * listing function or calls open() and works on the window held in `form`. The fixture gives every
 * test a temporary program home, a fixed day, emptied tables and two cards, apples with a second
 * unit and pears without one. Expected figures are worked out by hand from the lines added.
 */
#include "orchard/intake_reports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

#include "orchard/orchard_forms.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard {
namespace {

using zitra::testing::click;
using zitra::testing::kCompany;
using zitra::testing::widget;

// The clock, the default date of a line and both ends of the filter's period share this day, so a
// line falls within the reports unless a test dates it otherwise.
const QDate kReportsToday(2024, 6, 20);

// Tests fill this by position, so the order of the fields matters. For example {200, "100",
// "ELMA", "KG", 970, 1455, 1000, 30, 50} is a net 970 for 1455, with gross 1000, waste 30 and 50
// pieces, and the defaults for the rest.
struct Line {
    // Goes to FISTUR: 200 counts as orchard intake, 20 as a sale and 10 as a purchase in the tests
    // below.
    int type;
    QString code;
    QString name;
    QString unit;
    double quantity;  // MIKTAR
    double amount;    // TUTAR and TOPLAMSATIRTUTARI
    double gross = 0;
    double waste = 0;
    double pieces = 0;
    double account = 1;
    double producer = 2;
    double salesRep = 3;
    QDate date = kReportsToday;
};

class IntakeReportsTest : public ::testing::Test {
  protected:
    // The folder is made first because QFile::copy creates no directories. The cards go in after
    // the tables are emptied, and the forms are registered so that open() can find the windows by
    // class name.
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        for (const char* name : {"bahcegiristoplamlari.prt", "satislistesi.prt"}) {
            const QString target = QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + name);
            ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + name, target));
        }
        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kReportsToday);
        zitra::testing::clearTables({"stok", "stkdet", "firma", "satici"});
        // Apples in kg with crates of 20 kg; pears with no second unit.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) "
            "VALUES (?, '100', 'ELMA', 'KG', 'KASA', 20), (?, '200', 'ARMUT', 'KG', '', 0)",
            {kCompany, kCompany});
        registerOrchardForms(run.context.forms());
    }
    void TearDown() override {
        // The QPointer turns null if the window has already been destroyed, and deleting null does
        // nothing.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }

    void add(const Line& line) {
        // Counts on through all tests of the run. Every line is stored with FISNO 1, so the
        // growing SIRA is what tells lines of one type apart.
        static int number = 0;
        zitra::testing::testDatabase().exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "TOPLAMSATIRTUTARI, BMIKTAR, FARK, PARCASAYIS, FIRKOD, Uretici, SATICIKODU) "
            "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kCompany, line.type, ++number, line.date, line.code, line.name, line.unit, line.quantity,
             line.amount, line.amount, line.gross, line.waste, line.pieces, line.account, line.producer,
             line.salesRep});
    }

    IntakeFilter everything() const {
        IntakeFilter filter;
        filter.company = kCompany;
        filter.from = kReportsToday;
        filter.to = kReportsToday;
        return filter;
    }

    // The window is kept in the member as well as returned, which is how TearDown finds it to
    // delete.
    report_form::ReportForm* open(const char* className) {
        form =
            qobject_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        return form;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    QPointer<report_form::ReportForm> form;
};

// A column that is absent or null reads as 0 here, as an empty QVariant converts to 0.
double reportsField(const QVariantMap& row, const char* name) {
    return row.value(QString::fromLatin1(name)).toDouble();
}

TEST_F(IntakeReportsTest, intakeTotalsBringEveryLineToMainUnitsAndShowTheChosenUnit) {
    // Apples come to 10 crates of 20 kg plus 100 kg, which is 300 kg, or 15 crates. Their amount
    // is 1000.1234 + 150.0002 = 1150.1236; the ADET line adds neither quantity nor amount.
    add({200, "100", "ELMA", "KASA", 10, 1000.1234});
    add({200, "100", "ELMA", "KG", 100, 150.0002});
    add({200, "100", "ELMA", "ADET", 7, 999});  // a unit the card lacks counts nothing
    add({200, "200", "ARMUT", "KG", 50, 60});
    add({20, "100", "ELMA", "KG", 1000, 1});  // a sale
    // The same apples a day earlier, outside the filter's period. All the defaults before the date
    // have to be spelled out to reach it by position.
    add({200, "100", "ELMA", "KG", 1000, 1, 0, 0, 0, 1, 2, 3, kReportsToday.addDays(-1)});
    // One row per unit choice: 0 is the card's main unit, 1 its second and 2 one that neither card
    // has. A product without the chosen unit keeps its row, but with the unit "Tanımsız" and zero
    // figures, as the pears do from choice 1 on.
    struct Case {
        int unit;
        double apples;
        QString appleUnit;
        double appleAmount;
        QString pearUnit;
        double pears;
        double pearAmount;
    } cases[] = {
        {0, 300, "KG", 1150.1236, "KG", 50, 60},
        {1, 15, "KASA", 1150.1236, "Tanımsız", 0, 0},
        {2, 0, "Tanımsız", 0, "Tanımsız", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const auto rows = listIntakeTotals(zitra::testing::testDatabase(), everything(), c.unit);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]["KODU"].toString(), "100");
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "SATISMIKTARI"), c.apples);
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "NETMIKTAR"), c.apples);
        EXPECT_EQ(rows[0]["BIRIM"].toString(), c.appleUnit);
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "SATISTUTARI"), c.appleAmount);
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "NETTUTAR"), c.appleAmount);
        // No return was added, so the return columns stay at zero and the net columns above equal
        // the sales columns.
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "IADETUTARI"), 0);
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "IADEMIKTARI"), 0);
        EXPECT_EQ(rows[1]["BIRIM"].toString(), c.pearUnit);
        EXPECT_DOUBLE_EQ(reportsField(rows[1], "SATISMIKTARI"), c.pears);
        EXPECT_DOUBLE_EQ(reportsField(rows[1], "SATISTUTARI"), c.pearAmount);
    }
}

TEST_F(IntakeReportsTest, movementTotalsSumOneDocumentKindPerCodeAndName) {
    // The first two lines share code and name and become one row: 970 + 485 = 1455 net and 1455 +
    // 727.5 = 2182.5. The third has the same code under another name and gets a row of its own.
    add({200, "100", "ELMA", "KG", 970, 1455, 1000, 30, 50});
    add({200, "100", "ELMA", "KG", 485, 727.5, 500, 15, 25});
    add({200, "100", "ELMA YENİ", "KG", 10, 20, 10, 0, 1});
    add({20, "100", "ELMA", "KG", 400, 1234.5, 400, 0, 20});
    add({10, "200", "ARMUT", "KG", 70, 80, 70, 0, 7});
    struct Case {
        MovementKind kind;
        QStringList names;
        double firstNet;
        double firstAmount;
    } cases[] = {
        {MovementKind::OrchardIntake, {"ELMA", "ELMA YENİ"}, 1455, 2182.5},
        {MovementKind::Sales, {"ELMA"}, 400, 1234.5},
        {MovementKind::Purchases, {"ARMUT"}, 70, 80},
    };
    for (const Case& c : cases) {
        const auto rows = listMovementTotals(zitra::testing::testDatabase(), everything(), c.kind);
        QStringList names;
        for (const QVariantMap& row : rows) names << row["ADI"].toString();
        EXPECT_EQ(names, c.names) << documentTypeOf(c.kind);
        ASSERT_FALSE(rows.empty());
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "NET"), c.firstNet);
        EXPECT_DOUBLE_EQ(reportsField(rows[0], "TUTAR"), c.firstAmount);
    }
    const auto intake =
        listMovementTotals(zitra::testing::testDatabase(), everything(), MovementKind::OrchardIntake);
    // Gross, waste and pieces are summed alike: 1000 + 500, 30 + 15 and 50 + 25. The pieces,
    // stored in PARCASAYIS, come out as KASA.
    EXPECT_DOUBLE_EQ(reportsField(intake[0], "BURUT"), 1500);
    EXPECT_DOUBLE_EQ(reportsField(intake[0], "FIRE"), 45);
    EXPECT_DOUBLE_EQ(reportsField(intake[0], "KASA"), 75);
}

TEST_F(IntakeReportsTest, theRangesFilterTheLines) {
    add({200, "100", "ELMA", "KG", 1, 1, 0, 0, 0, 1, 2, 3});
    add({200, "200", "ARMUT", "KG", 1, 1, 0, 0, 0, 5, 6, 7});
    // Both ends of a range are included: 5 to 5 finds account 5, and 0 to 2 finds producer 2. A
    // range with an empty end is ignored altogether, so "" to "4" still lists account 5.
    struct Case {
        const char* name;
        stock::CodeRange IntakeFilter::*range;
        stock::CodeRange value;
        QStringList codes;
    } cases[] = {
        {"code", &IntakeFilter::stockCode, {"150", "şşşşşşşşşşşşş"}, {"200"}},
        {"account", &IntakeFilter::account, {"5", "5"}, {"200"}},
        {"producer", &IntakeFilter::producer, {"0", "2"}, {"100"}},
        {"sales representative", &IntakeFilter::salesRep, {"7", "999999999"}, {"200"}},
        {"one bound only filters nothing", &IntakeFilter::account, {"", "4"}, {"100", "200"}},
    };
    for (const Case& c : cases) {
        IntakeFilter filter = everything();
        // The member pointer sets one range on a fresh filter, so no case inherits the range of
        // the one before.
        filter.*c.range = c.value;
        QStringList codes;
        for (const QVariantMap& row : listIntakeTotals(zitra::testing::testDatabase(), filter, 0))
            codes << row["KODU"].toString();
        EXPECT_EQ(codes, c.codes) << c.name;
        codes.clear();
        for (const QVariantMap& row :
             listMovementTotals(zitra::testing::testDatabase(), filter, MovementKind::OrchardIntake))
            codes << row["KODU"].toString();
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST_F(IntakeReportsTest, theIntakeTotalsWindowShowsItsDefaultsAndListsAgainOnAnotherUnit) {
    zitra::testing::testDatabase().exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'AHMET')",
                                        {kCompany});
    add({200, "100", "ELMA", "KASA", 10, 1000});
    add({200, "100", "ELMA", "KG", 100, 150});
    open(kIntakeTotalsReportClass);
    EXPECT_EQ(form->windowTitle(), "Bahçe Giriş Toplamları");
    // Only the sales representative is typed. Listing fills the ranges left empty with their
    // widest bounds, which the next checks read back from the fields.
    widget<QLineEdit>(form, "salesRepFrom")->setText("3");
    widget<QLineEdit>(form, "salesRepTo")->setText("3");
    click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "stockFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), "şşşşşşşşşşşşş");
    for (const char* key : {"mainGroup", "subGroup", "detailGroup", "producer", "account"}) {
        EXPECT_EQ(widget<QLineEdit>(form, (QByteArray(key) + "From").constData())->text(), "0") << key;
        EXPECT_EQ(widget<QLineEdit>(form, (QByteArray(key) + "To").constData())->text(), "999999999") << key;
    }
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_DOUBLE_EQ(reportsField(form->rows()[0], "SATISMIKTARI"), 300);
    EXPECT_EQ(form->summary()["SATICI"].toString(), "AHMET");
    // The account range was left at its defaults and names no single account, while 3 to 3 names
    // one representative.
    EXPECT_TRUE(form->summary()["CARIHESAPADI"].toString().isEmpty());
    EXPECT_EQ(form->summary()["Birim"].toString(), "Ana Birim");
    EXPECT_EQ(form->summary()["SATISTURU"].toString(), "BAHÇEDEN GİRİŞ");

    // Choosing the unit lists again by itself, without another click on "Listele": 300 kg become
    // 15 crates.
    click(form, "unit1");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_DOUBLE_EQ(reportsField(form->rows()[0], "SATISMIKTARI"), 15);
    EXPECT_EQ(form->summary()["Birim"].toString(), "2.Birim");

    // No line has representative 9, so the old rows must go and the user is told that nothing was
    // found.
    widget<QLineEdit>(form, "salesRepFrom")->setText("9");
    widget<QLineEdit>(form, "salesRepTo")->setText("9");
    click(form, "Listele");
    EXPECT_TRUE(form->rows().empty());
    EXPECT_EQ(run.prompter.messageTexts().last(), "İstenilen Kriterlere Uygun Bilgi Bulunamadı");
}

TEST_F(IntakeReportsTest, theMovementTotalsWindowListsAgainWithTheTitleOfAnotherKind) {
    add({200, "100", "ELMA", "KG", 970, 1455, 1000, 30, 50});
    add({20, "200", "ARMUT", "KG", 400, 1234.5, 400, 0, 20});
    open(kMovementTotalsReportClass);
    EXPECT_EQ(form->windowTitle(), "Stok Hareket Toplamları");
    // The window starts on sales, so of the two lines just the pears of type 20 are listed until
    // another kind is clicked.
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(form->rows()[0]["KODU"].toString(), "200");
    EXPECT_EQ(form->summary()["BASLIK"].toString(), "SATIŞ TOPLAMLARI");
    EXPECT_EQ(widget<QLineEdit>(form, "accountFrom")->text(), "0");
    click(form, "kind1");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(form->rows()[0]["KODU"].toString(), "100");
    EXPECT_EQ(form->summary()["BASLIK"].toString(), "BAHÇEDEN GİRİŞ TOPLAMLARI");
    // The footer is formatted the Turkish way, with a dot for thousands and a comma for decimals.
    EXPECT_EQ(widget<QLabel>(form, "footer_TUTAR")->text(), "1.455,00");
}

}  // namespace
}  // namespace zitra::orchard
