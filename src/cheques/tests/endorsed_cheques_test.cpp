// The endorsed customer cheques report, listed through its window as a user would.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "cheques/cheque_forms.h"
#include "cheques_test_support.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cheques::test {
namespace {

using report_form::ReportForm;
using zitra::testing::widget;

// Fills the cheque table directly, then works the registered report window the way a user does and
// reads back what it lists. A test first writes its rows with cheque(), then opens the window with
// report(). After that choose(), list() and numbers() all act on the window held in window_, so
// none of them may run before report(). The rows, the summary and the totals grid are compared as
// the window holds them after Listele is pressed.
class EndorsedChequesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"cekdetay", "firma", "banka"});
        run.logInAdministrator();
        run.context.sirketBilgileri().CompanyName = "Test Narenciye";
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        registerChequeForms(run.context.forms());
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 200, 'BETA')", {company()});
    }
    // Deletes the window while run, whose context it was opened on, still exists. Deleting a null
    // pointer does nothing, so a test that opened no window passes through here too.
    void TearDown() override { delete window_.data(); }

    // Takes a new FISNO from serial_ on each call, so two cheques of one kind never share a slip.
    // The amount goes into both TUTAR and DOVIZTUTAR: the 50 USD cheque below counts as 50 in
    // either column.
    void cheque(double kind, const char* number, const QDate& entered, const QDate& due, const char* state,
                double amount = 100, const char* currency = "TL") {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, VADETARIHI, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, TIP) VALUES (?, ?, ?, 1, ?, ?, ?, 200, 'BETA', ?, ?, ?, ?)",
            {company(), kind, ++serial_, QString::fromLatin1(number), entered, due, amount, amount,
             QString::fromLatin1(currency), QString::fromLatin1(state)});
    }

    ReportForm* report(const QDate& from, const QDate& to) {
        window_ = dynamic_cast<ReportForm*>(
            zitra::testing::showRegistered(run.context, "Tmustericeklistesiciroolanlar", {}));
        widget<zitra::ui::DateBox>(window_, "fromDate")->setDate(from);
        widget<zitra::ui::DateBox>(window_, "toDate")->setDate(to);
        return window_;
    }
    void choose(const char* group, int option) {
        zitra::testing::click(widget<QRadioButton>(window_, QStringLiteral("%1%2").arg(group).arg(option)));
    }
    // Keeps the order of the window's rows, so the comparisons in the tests check sorting as well
    // as selection.
    QStringList numbers() {
        QStringList list;
        for (const QVariantMap& row : window_->rows()) list << row.value("CEKNO").toString();
        return list;
    }
    void list() { zitra::testing::click(window_, QStringLiteral("Listele")); }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    QPointer<ReportForm> window_;
    int serial_ = 0;
};

TEST_F(EndorsedChequesTest, aListingNeedsItsTypeThenItsCondition) {
    cheque(80, "1001", QDate(2026, 12, 1), QDate(2027, 3, 1), "B");
    report(QDate(2026, 12, 1), QDate(2026, 12, 31));
    choose("kosul", 0);  // a condition without a listing type
    list();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Lütfen Listeleme Türü bölümünde bir  değer seçiniz"));
    EXPECT_TRUE(window_->rows().empty());
    window_->close();
    // A fresh window is needed because clicking a checked radio button does not uncheck it: the
    // condition chosen above would still stand, and its own message could not be reached.
    report(QDate(2026, 12, 1), QDate(2026, 12, 31));
    choose("liste", 0);
    list();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Lütfen koşul bölümünde bir  değer seçiniz"));
    EXPECT_TRUE(window_->rows().empty());
}

TEST_F(EndorsedChequesTest, byEntryDateAnEndorsedChequeDueLongAfterIsListed) {
    cheque(80, "1001", QDate(2026, 12, 1), QDate(2026, 3, 1), "B");  // due before it was endorsed
    cheque(80, "1002", QDate(2026, 12, 2), QDate(2031, 6, 30), "B", 50, "USD");
    cheque(80, "1003", QDate(2026, 12, 3), QDate(2027, 1, 5), "T");
    cheque(80, "1004", QDate(2026, 11, 3), QDate(2027, 1, 5), "B");  // entered before the range
    cheque(27, "2001", QDate(2026, 12, 3), QDate(2027, 1, 5), "B");  // not an endorsement
    report(QDate(2026, 12, 1), QDate(2026, 12, 31));
    choose("liste", 0);
    choose("kosul", 0);
    list();
    EXPECT_EQ(numbers(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(window_->summary().value("KOSUL").toString(), u("Tümü"));
    EXPECT_EQ(window_->summary().value("CARIHESAPADI").toString(), u("Tümü"));
    QStringList totals;
    for (const QStringList& row : zitra::testing::shownRows(window_->totalsGrid())) totals << row.join('=');
    // The first row adds the three amounts regardless of currency, 100 + 50 + 100 = 250. The rows
    // after it split that by currency: 1001 and 1003 make 200 TL, 1002 makes 50 USD.
    EXPECT_EQ(totals, (QStringList{"TL=250,00", "TL=200,00", "USD=50,00"}));
    choose("kosul", 2);
    list();
    EXPECT_EQ(numbers(), QStringList{"1003"});
    // Condition 1 keeps the cheques in state B, so 1003, which is in state T, drops out of the
    // next listing.
    choose("kosul", 1);
    choose("liste", 1);  // by due date: the range now bounds the due date alone
    widget<zitra::ui::DateBox>(window_, "fromDate")->setDate(QDate(2026, 1, 1));
    widget<zitra::ui::DateBox>(window_, "toDate")->setDate(QDate(2031, 12, 31));
    list();
    // The order now follows the due dates: March 2026, January 2027, June 2031. 1004, left out of
    // the first listing by its November entry, comes in.
    EXPECT_EQ(numbers(), (QStringList{"1001", "1004", "1002"}));
    EXPECT_EQ(window_->summary().value("LISTETURU").toString(), u("Vade Tarihine Göre"));
}

TEST_F(EndorsedChequesTest, aSingleAccountIsNamedInTheSummary) {
    cheque(80, "1001", QDate(2026, 12, 1), QDate(2027, 3, 1), "B");
    report(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // The same code at both ends narrows the range to one account, and the summary then carries
    // that account's name where an open range gives "Tümü".
    widget<QLineEdit>(window_, "cariFrom")->setText("200");
    widget<QLineEdit>(window_, "cariTo")->setText("200");
    choose("liste", 0);
    choose("kosul", 1);
    list();
    EXPECT_EQ(numbers(), QStringList{"1001"});
    EXPECT_EQ(window_->summary().value("CARIHESAPADI").toString(), "BETA");
}

}  // namespace
}  // namespace zitra::cheques::test
