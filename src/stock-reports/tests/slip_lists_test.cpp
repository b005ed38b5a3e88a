// The two stock-slip lists: the headers they read and their windows.
#include "stock-reports/slip_lists.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "report/preview_window.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "stock/warehouse_flow_report.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Runs both slip-list windows over slips seeded by each test. The tests recognise a slip by FATNO,
// the number passed as printed, because FISNO comes from a running counter and says nothing about
// which slip was meant.
class SlipListsTest : public ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/malzemefislitesi.prt", "WRAPOR/malzemefislistesitumu.prt"},
                {"stkfis", "islemtur", "firma"});
        // Just these two kinds get a name. The test over every kind relies on 219 having none, so
        // adding it here would break that check.
        db.exec(
            "INSERT INTO islemtur (FISKODU, ADI) VALUES (224, 'Stok Giriş Fişi'), (233, 'Ambar Transfer')");
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA TARIM')", {company()});
    }
    // A slip with its account code; NULL stands for a slip that carries no account at all.
    void slip(int type, const QDate& date, double printed, QVariant account, double total = 10,
              const QString& sirkod = company()) {
        // The group and seller columns stay NULL on every slip, and the account type is NULL as
        // well when there is no account. Any slip listed under untouched bounds therefore shows
        // that NULL passes them.
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, HESAPTURU, FIRMAGRUPKODU, "
            "FIRMAALTGRUPKODU, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, SATICIKODU, FISTUT, GENTUT) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL, NULL, ?, ?)",
            {sirkod, type, ++number, printed, date, account, account.isNull() ? QVariant() : QVariant(1.0),
             total, total});
    }
    // Keeps the order of the form's rows, so comparing against a fixed list checks sorting as well
    // as content.
    QStringList listedNumbers() const {
        QStringList numbers;
        for (const QVariantMap& row : form->rows()) numbers << row["FATNO"].toString();
        return numbers;
    }
};

// Five slips, three listed: number 1 is of kind 225 and number 5 belongs to company ZZ, which
// leaves 9, 3 and 7.
TEST_F(SlipListsTest, theDefaultBoundsKeepSlipsWithoutAccountAndTheListIsByDateThenNumber) {
    slip(224, kToday, 7, QVariant());  // a stock slip carries no account
    slip(224, kToday, 3, 120.0);
    slip(224, kToday.addDays(-1), 9, 120.0);
    slip(225, kToday, 1, 120.0);
    slip(224, kToday, 5, 120.0, 10, "ZZ");
    open(kSlipListByKindClass);
    EXPECT_EQ(form->windowTitle(), "Malzeme Fiş Listesi Fiş Bazında");
    // It stands above the program's other windows, maximised.
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // Moving the start one day back puts slip 9 inside the range whatever start the window opens
    // with.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday.addDays(-1));
    click(form, "kind1");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // With these bounds a plain SQL range would drop slip 7, since NULL compares true with
    // nothing. It must still be listed below.
    EXPECT_EQ(widget<QLineEdit>(form, "accountFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(form, "representativeTo")->text(), "999999999");
    // Slip 9 has the highest number but the earlier date, so it comes first; 3 and 7 share a date
    // and follow by number.
    EXPECT_EQ(listedNumbers(), (QStringList{"9", "3", "7"}));
    EXPECT_EQ(shownText(form->grid(), 0, 2), "Stok Giriş Fişi");
    EXPECT_EQ(shownText(form->grid(), 1, 3), "120");
    // Three listed slips of 10 each; the two left out would have made it 50.
    EXPECT_EQ(widget<QLabel>(form, "footer_GENTUT")->text(), "30,00");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "Stok Giriş Fişi");
    EXPECT_TRUE(form->summary()["CARIHESAPADI"].toString().isEmpty());  // the default pair names nothing
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(SlipListsTest, anEqualAccountPairNarrowsAndNamesAndABoundThatIsNoNumberIsRefusedKeepingTheList) {
    slip(224, kToday, 3, 120.0);
    slip(224, kToday, 4, 121.0);
    open(kSlipListByKindClass);
    click(form, "kind1");
    // Equal bounds do two things: slip 4 of account 121 drops out, and the header takes the name
    // that firma holds for 120.
    widget<QLineEdit>(form, "accountFrom")->setText("120");
    widget<QLineEdit>(form, "accountTo")->setText("120");
    click(form, "Listele");
    EXPECT_EQ(listedNumbers(), QStringList{"3"});
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "ALFA TARIM");

    widget<QLineEdit>(form, "groupTo")->setText("1A");
    click(form, "Listele");
    // The recorder holds every message since the test began, so a single entry also shows that the
    // first listing raised none.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{report_form::notWholeNumberMessage("1A")});
    EXPECT_EQ(listedNumbers(), QStringList{"3"});
}

TEST_F(SlipListsTest, theArrowsMoveThroughTheRangesAsThroughATable) {
    open(kSlipListByKindClass);
    form->activateWindow();
    // Without an active window QApplication::focusWidget() returns null and every case below would
    // fail, so the test stops here instead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // From and to are the two columns, each range a row. Right from a "to" wraps to the next row's
    // "from", Left from a "from" goes back to the previous row's "to", and Up and Down keep the
    // column. Beyond the ranges lie the dates above and the Listele button below.
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } cases[] = {
        {"groupFrom", Qt::Key_Right, "groupTo"}, {"groupTo", Qt::Key_Right, "group1From"},
        {"group1From", Qt::Key_Left, "groupTo"}, {"groupTo", Qt::Key_Down, "group1To"},
        {"group1To", Qt::Key_Up, "groupTo"},     {"accountTypeFrom", Qt::Key_Up, "fromDate"},
        {"accountTypeTo", Qt::Key_Up, "toDate"}, {"representativeTo", Qt::Key_Down, "Listele"},
    };
    for (const auto& c : cases) {
        QWidget* field = widget<QWidget>(form, c.from);
        // Each case places the focus itself, so one failed move does not upset the next.
        field->setFocus();
        zitra::testing::pressKey(field, c.key);
        EXPECT_EQ(QApplication::focusWidget(), widget<QWidget>(form, c.to)) << c.from << " " << c.to;
    }
}

TEST_F(SlipListsTest, theListOfEveryKindReadsStockSlipsAndTransfersOnly) {
    const struct {
        int type;
        bool listed;
    } cases[] = {{219, true}, {224, true}, {225, true}, {226, true}, {227, true}, {228, true},
                 {229, true}, {232, true}, {233, true}, {10, false}, {15, false}, {20, false}};
    // The kind doubles as the printed number, so listedNumbers() gives back the kinds that were
    // listed.
    for (const auto& c : cases) slip(c.type, kToday, c.type, 120.0);
    // Its kind is one that the list takes, so nothing but its date can keep it out.
    slip(233, kToday.addDays(1), 999, 120.0);  // after the end date
    open(kSlipListClass);
    EXPECT_EQ(form->windowTitle(), "Stok Fiş Listesi");
    EXPECT_FALSE(form->findChild<QWidget*>("Excel"));
    click(form, "Listele");
    QStringList expected;
    for (const auto& c : cases)
        if (c.listed)
            expected << QString::number(c.type);
    QStringList listed = listedNumbers();
    // Both sides are sorted as text, because this check is about which kinds appear and not about
    // their order.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "Malzeme Fiş Listesi");
    // A kind without a name in the movement-type table shows an empty kind.
    for (const QVariantMap& row : form->rows())
        if (row["FISTUR"].toInt() == 219) {
            // The comparison above requires 219 among the rows, so a kind missing from islemtur
            // must leave its slip listed rather than drop it.
            EXPECT_TRUE(row["ISLEMTURU"].toString().isEmpty());
        }
}

TEST_F(SlipListsTest, emptyResultsAreSaidForListingPrintingAndExport) {
    for (const char* className : {kSlipListByKindClass, kSlipListClass}) {
        SCOPED_TRACE(className);
        // Both windows report to the same prompter; without this the second pass would also see
        // the first one's three messages.
        run.prompter.clearRecorded();
        open(className);
        // Printing and export come before any listing, and the listing then finds no slips. The
        // expected texts follow this order of calls.
        click(form, "Yazdir");
        form->exportToSpreadsheet();
        click(form, "Listele");
        EXPECT_EQ(run.prompter.messageTexts(),
                  (QStringList{"Ekranda Yazdırılacak Bilgi Yok", "Ekranda Aktarılacak Bilgi Yok",
                               "İstenilen Kayıtlar Bulunamadı !"}));
        delete form.data();
    }
}

}  // namespace
}  // namespace zitra::stock_reports
