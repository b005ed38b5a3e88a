// The cheque and note listings, listed through their windows as a user would.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "accounts/account_ranges.h"
#include "cheques/cheque_forms.h"
#include "cheques/paper_listing.h"
#include "cheques_test_support.h"
#include "export/tests/xlsx_reader.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cheques::test {
namespace {

using report_form::ReportForm;
using zitra::testing::widget;

struct Paper {
    double kind;
    const char* number;
    QDate entered;
    QDate due;
    const char* state;
    QDate collected = {};
    const char* givenTo = "";
    const char* owner = "";
    double amount = 100;
    double taken = 0;
};

class PaperListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"cekdetay", "senetdetay", "firmasenetdetay", "firma", "banka"});
        run.logInAdministrator();
        run.clock.setNow(QDateTime(QDate(2025, 4, 19), QTime(10, 0)));
        registerChequeForms(run.context.forms());
    }
    void TearDown() override { delete window_.data(); }

    void cheque(const Paper& p) {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, VADETARIHI, TAHSILTARIHI, "
            "FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, TIP, VERILENCARI, CEKSAHIBI) VALUES (?, ?, ?, 1, "
            "?, "
            "?, ?, ?, 120, 'ALFA', ?, ?, 'TL', ?, ?, ?)",
            {company(), p.kind, ++serial_, u(p.number), p.entered, dateOrNull(p.due), dateOrNull(p.collected),
             p.amount, p.amount, u(p.state), u(p.givenTo), u(p.owner)});
    }
    void note(const Paper& p, const char* table = "senetdetay") {
        db.exec(
            QString(
                "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FISTAR, VADETARIHI, TAHSILTARIHI, "
                "FIRKOD, FIRADI, TUTAR, ALINAN, KALAN, DOVIZTUTAR, DOVIZTURU, TIP) VALUES (?, ?, ?, 1, ?, ?, "
                "?, ?, 120, 'ALFA', ?, ?, 0, ?, 'TL', ?)")
                .arg(table),
            {company(), p.kind, ++serial_, u(p.number), p.entered, dateOrNull(p.due), dateOrNull(p.collected),
             p.amount, p.taken, p.amount, u(p.state)});
    }
    static QVariant dateOrNull(const QDate& date) {
        return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
    }

    ReportForm* report(const char* className, const QDate& from, const QDate& to) {
        delete window_.data();
        window_ = dynamic_cast<ReportForm*>(zitra::testing::showRegistered(run.context, className, {}));
        widget<zitra::ui::DateBox>(window_, "fromDate")->setDate(from);
        widget<zitra::ui::DateBox>(window_, "toDate")->setDate(to);
        return window_;
    }
    QRadioButton* option(const char* group, int index) {
        return widget<QRadioButton>(window_, QStringLiteral("%1%2").arg(group).arg(index));
    }
    void choose(const char* group, int index) { zitra::testing::click(option(group, index)); }
    void list() { zitra::testing::click(window_, QStringLiteral("Listele")); }
    QStringList numbers(const char* column = "CEKNO") {
        QStringList shown;
        for (const QVariantMap& row : window_->rows()) shown << row.value(column).toString();
        return shown;
    }
    // The grid's cells under the heading, as the user reads them.
    QStringList shownUnder(const QString& heading) {
        const QTableView* grid = window_->grid();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == heading)
                return zitra::testing::shownColumn(grid, c);
        ADD_FAILURE() << "no column " << heading.toStdString();
        return {};
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    QPointer<ReportForm> window_;
    int serial_ = 0;
};

TEST_F(PaperListingTest, customerChequesByEntryDateAreListedWhateverTheirDueYearAndShowOwnerAndAccount) {
    cheque({27, "A", QDate(2025, 3, 7), QDate(2026, 2, 1), "B"});
    cheque({27, "B", QDate(2025, 3, 6), QDate(2025, 4, 10), "T", QDate(2025, 3, 20)});
    cheque({27, "C", QDate(2025, 3, 5), QDate(2025, 4, 15), "C", {}, "BETA", "VELİ"});
    cheque({27, "D", QDate(2025, 4, 1), QDate(2025, 4, 15), "B"});  // entered after the range
    cheque({80, "E", QDate(2025, 3, 8), QDate(2025, 4, 15), "B"});  // an endorsement's line
    report("Tmustericeklistesigiristarihinegore", QDate(2025, 3, 1), QDate(2025, 3, 31));
    choose("liste", 0);
    choose("kosul", 0);
    list();
    EXPECT_EQ(numbers(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(shownUnder(u("Çekin  Sahibi")), (QStringList{u("VELİ"), "", ""}));
    EXPECT_EQ(shownUnder("Kime Verildi"), (QStringList{"BETA", "", ""}));
    EXPECT_EQ(window_->summary().value("KOSUL").toString(), u("Tümü"));

    // By collection date: the collected cheque alone, "Koşul" disabled and still named.
    choose("liste", 2);
    EXPECT_FALSE(option("kosul", 0)->isEnabled());
    list();
    EXPECT_EQ(numbers(), QStringList{"B"});
    EXPECT_EQ(window_->summary().value("LISTETURU").toString(), u("Tahsil Tarihine Göre"));
    EXPECT_EQ(window_->summary().value("KOSUL").toString(), u("Tümü"));
    choose("liste", 1);
    EXPECT_TRUE(option("kosul", 0)->isEnabled());
}

// "Excel": the listing's dates go out as dates, its amounts as numbers under the grid's mask, its numbers and
// names as text; the file's sum is the footer's.
TEST_F(PaperListingTest, theExportHoldsDatesAndAmountsAsTheSpreadsheetReadsThem) {
    cheque({27, "0007", QDate(2025, 3, 7), QDate(2026, 2, 1), "B", {}, "", "", 1250.5});
    cheque({27, "0008", QDate(2025, 3, 6), QDate(2025, 4, 10), "T", QDate(2025, 3, 20), "", "", 99.75});
    report("Tmustericeklistesigiristarihinegore", QDate(2025, 3, 1), QDate(2025, 3, 31));
    choose("liste", 0);
    choose("kosul", 0);
    list();
    const QTemporaryDir dir;
    const QString file = dir.filePath("cekler.xlsx");
    run.fileDialogs.queueSaveName(file);
    zitra::testing::click(window_, QStringLiteral("Excel"));

    using namespace zitra::exporting::testing;
    const Sheet sheet = readFirstSheet(file);
    const QStringList numbers = shownUnder(u("Çek No"));
    ASSERT_EQ(numbers, (QStringList{"0008", "0007"})) << "by entry date";
    for (const char* caption : {"Tarih", "Vade Tarihi"}) {
        const QStringList shown = shownUnder(u(caption));
        const auto cells = cellsUnder(sheet, u(caption));
        ASSERT_EQ(cells.size(), shown.size()) << caption;
        for (qsizetype r = 0; r < cells.size(); ++r) {
            EXPECT_FALSE(cells[r].isText) << caption;
            EXPECT_EQ(cells[r].numberFormat, "dd.mm.yyyy") << caption;
            EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(numberOf(cells[r]))).toString("dd.MM.yyyy"),
                      shown[r]);
        }
    }
    const auto chequeNumbers = cellsUnder(sheet, u("Çek No"));
    for (qsizetype r = 0; r < chequeNumbers.size(); ++r) {
        EXPECT_TRUE(chequeNumbers[r].isText);
        EXPECT_EQ(chequeNumbers[r].value, numbers[r]) << "a cheque number keeps its zeros";
    }
    double total = 0;
    for (const SheetCell& cell : cellsUnder(sheet, "Tutar")) {
        EXPECT_FALSE(cell.isText);
        EXPECT_EQ(cell.numberFormat, "#,##0.00");
        total += numberOf(cell);
    }
    EXPECT_EQ(format::formatMask(total, format::kAmountMask),
              widget<QLabel>(window_, "footer_TUTAR")->text());
    EXPECT_EQ(widget<QLabel>(window_, "footer_TUTAR")->text(), "1.350,25");
}

TEST_F(PaperListingTest, eachConditionKeepsItsStateAndNamesItInTheSummary) {
    const char* const states[] = {"B", "T", "C", "E", "I", "F", ""};
    for (const char* state : states)
        cheque({27, *state ? state : "-", QDate(2025, 3, 5), QDate(2025, 5, 1), state});
    struct Case {
        int condition;
        QStringList listed;
        const char* kosul;
    };
    const std::vector<Case> cases{
        {0, {"B", "T", "C", "E", "I", "F"}, "Tümü"},  {1, {"B"}, "Portföyde Olan Çekler"},
        {2, {"T"}, "Tahsil Edilen Çekler"},           {3, {"C"}, "Ciro Edilen Çekler"},
        {4, {"E"}, "Bankaya Tahsile Verilen Çekler"}, {5, {"I"}, "İade Edilen Çekler"},
        {6, {"F"}, "Banka Teminatına Verilen Çekler"}};
    report("Tmustericeklistesigiristarihinegore", QDate(2025, 3, 1), QDate(2025, 3, 31));
    choose("liste", 1);  // by due date
    widget<zitra::ui::DateBox>(window_, "toDate")->setDate(QDate(2025, 5, 31));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        choose("kosul", c.condition);
        list();
        QStringList listed = numbers();
        listed.sort();
        QStringList expected = c.listed;
        expected.sort();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(window_->summary().value("KOSUL").toString(), u(c.kosul));
    }
}

TEST_F(PaperListingTest, aListingWithoutItsTypeOrWithACodeThatIsNoWholeNumberIsRefusedKeepingTheLastOne) {
    cheque({27, "A", QDate(2025, 3, 7), QDate(2026, 2, 1), "B"});
    report("Tmustericeklistesigiristarihinegore", QDate(2025, 3, 1), QDate(2025, 3, 31));
    choose("kosul", 0);
    list();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Lütfen Listeleme Türü bölümünde bir  değer seçiniz"));
    EXPECT_TRUE(window_->rows().empty());
    choose("liste", 0);
    list();
    ASSERT_EQ(numbers(), QStringList{"A"});
    for (const char* typed : {"12.5", "9999999999"}) {
        SCOPED_TRACE(typed);
        widget<QLineEdit>(window_, "cariFrom")->setText(typed);
        list();
        EXPECT_EQ(run.prompter.messageTexts().last(), report_form::notWholeNumberMessage(typed));
        EXPECT_EQ(numbers(), QStringList{"A"});
    }
}

TEST_F(PaperListingTest, theBankAndOwnChequeListingsReadTheirOwnKinds) {
    for (double kind : {26.0, 27.0, 80.0, 100.0, 101.0})
        cheque({kind, QByteArray::number(kind).constData(), QDate(2025, 3, 5), QDate(2025, 5, 1), "B"});
    // The numbers outlive the loop's temporaries as the rows hold them.
    struct Case {
        const char* className;
        QStringList listed;
    };
    const std::vector<Case> cases{{"Tmustericeklistesibankatahsilineverilenler", {"100", "101"}},
                                  {"Tfirmaceklistesikendicekimiz", {"26"}},
                                  {"Tmustericeklistesigiristarihinegore", {"27"}},
                                  {"Tmustericeklistesiciroolanlar", {"80"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        report(c.className, QDate(2025, 3, 1), QDate(2025, 3, 31));
        choose("liste", 0);
        choose("kosul", 1);
        list();
        QStringList listed = numbers();
        listed.sort();
        EXPECT_EQ(listed, c.listed);
    }
    // The own cheques' condition words are their own.
    report("Tfirmaceklistesikendicekimiz", QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(option("kosul", 2)->text(), u("Ödenen Çekler"));
    EXPECT_FALSE(window_->findChild<QRadioButton*>("liste2"));
}

TEST_F(PaperListingTest, customerNotesShowWhatRemainsTheirTermAndDaysOverdueAsOfToday) {
    note({29, "S1", QDate(2025, 3, 10), QDate(2025, 4, 9), "B", {}, "", "", 1000, 400});
    note({29, "S2", QDate(2025, 3, 10), {}, "B", {}, "", "", 500});
    note({29, "S3", QDate(2025, 3, 12), QDate(2025, 3, 1), "B", {}, "", "", 300});  // due before entered
    note({28, "S4", QDate(2025, 3, 10), QDate(2025, 4, 9), "B"});                   // an own note
    report("Tmusterisenetraporlari", QDate(2025, 3, 1), QDate(2025, 3, 31));
    choose("liste", 0);
    choose("kosul", 0);
    list();
    EXPECT_EQ(numbers("SENETNO"), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(shownUnder("Kalan"), (QStringList{"600,00", "500,00", "300,00"}));
    EXPECT_EQ(shownUnder(u("Vade Gün")), (QStringList{"30", "0", "0"}));
    EXPECT_EQ(shownUnder(u("Vade Aşımı")), (QStringList{"10", "40", "38"}));
    EXPECT_EQ(window_->rows()[1].value("VADETARIHI").toDate(), QDate(2025, 3, 10));
    EXPECT_EQ(window_->rows()[2].value("VADETARIHI").toDate(), QDate(2025, 3, 12));
    // Nothing of it is stored.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM senetdetay WHERE VADETARIHI IS NULL").toInt(), 1);
}

TEST_F(PaperListingTest, ownNotesByPaymentDateReadThePaidOwnNotesTable) {
    note({28, "P1", QDate(2025, 1, 10), QDate(2025, 3, 9), "T", QDate(2025, 3, 15)}, "firmasenetdetay");
    note({28, "P2", QDate(2025, 1, 10), QDate(2025, 3, 9), "B", QDate(2025, 3, 15)}, "firmasenetdetay");
    note({28, "P3", QDate(2025, 1, 10), QDate(2025, 3, 9), "T", QDate(2025, 3, 15)});  // this year's own note
    report("Tfirmasenetraporlari", QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(option("kosul", 3)->text(), u("İade Edilenler"));
    EXPECT_FALSE(window_->findChild<QRadioButton*>("kosul4"));
    choose("liste", 2);
    list();
    EXPECT_EQ(numbers("SENETNO"), QStringList{"P1"});
    EXPECT_EQ(window_->summary().value("KOSUL").toString(), QString());
}

TEST(NoteFiguresOfAListing, followTheDateRules) {
    struct Case {
        QDate entered;
        QDate due;
        QDate shownEntered;
        QDate shownDue;
        double term;
        double overdue;
    };
    const QDate today(2025, 4, 19);
    const std::vector<Case> cases{
        {QDate(2025, 3, 10), QDate(2025, 4, 9), QDate(2025, 3, 10), QDate(2025, 4, 9), 30, 10},
        {QDate(2025, 3, 10), QDate(2025, 4, 29), QDate(2025, 3, 10), QDate(2025, 4, 29), 50, -10},
        {QDate(2025, 3, 10), {}, QDate(2025, 3, 10), QDate(2025, 3, 10), 0, 40},
        {{}, {}, today, today, 0, 0},
        {QDate(2025, 3, 12), QDate(2025, 3, 1), QDate(2025, 3, 12), QDate(2025, 3, 12), 0, 38}};
    for (const Case& c : cases) {
        QVariantMap row{{"FISTAR", c.entered}, {"VADETARIHI", c.due}, {"TUTAR", 1000.10}, {"ALINAN", 400.05}};
        computeNoteFigures(row, today);
        EXPECT_EQ(row.value("FISTAR").toDate(), c.shownEntered);
        EXPECT_EQ(row.value("VADETARIHI").toDate(), c.shownDue);
        EXPECT_EQ(row.value("VADEGUN").toDouble(), c.term);
        EXPECT_EQ(row.value("VADEASIMI").toDouble(), c.overdue);
        EXPECT_DOUBLE_EQ(row.value("KALAN").toDouble(), 600.05);
    }
}

}  // namespace
}  // namespace zitra::cheques::test
