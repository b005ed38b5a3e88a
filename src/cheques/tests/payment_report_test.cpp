// "Ödeme Raporu": the lists falling due and the selection list the boxes build, against the real database and
// through the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "cheques/cheque_forms.h"
#include "cheques/payment_report.h"
#include "cheques_test_support.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cheques::test {
namespace {

using report_form::ReportForm;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// The due date the helpers below store by default. Tests move away from it with addDays, so a row
// dated kDue.addDays(1) falls just outside a range that ends on kDue.
const QDate kDue(2025, 4, 10);

class PaymentReportTest : public ::testing::Test {
  protected:
    // Empties the three tables the helpers write to, so the exact row counts and sums below depend
    // on a test's own rows. serial_ starts at 0 again too, since gtest builds a new fixture object
    // for each test.
    void SetUp() override { zitra::testing::clearTables({"cekdetay", "senetdetay", "odemeplanidetay"}); }

    // The kind is stored as FISTUR and decides which list the cheque lands in: 27 the customer
    // cheques, 100 those at the bank, 26 the firm's own. The state goes into TIP. The account is
    // ALFA and the drawer VELİ, two different names, so an assertion can tell which of the two
    // columns a list shows.
    void cheque(double kind, const char* number, double amount, const char* state = "B", QDate due = kDue) {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, VADETARIHI, FIRKOD, FIRADI, "
            "TUTAR, TIP, BANKAADI, CEKSAHIBI) VALUES (?, ?, ?, 1, ?, '2025-03-01', ?, 120, 'ALFA', ?, ?, "
            "'ZİRAAT', 'VELİ')",
            {company(), kind, ++serial_, u(number), due, amount, u(state)});
    }
    // Kind 29 is a customer's note and 28 the firm's own. No bank is stored, which is why a note's
    // line in shown() ends with a bare separator, as in "S1|ALFA|110|".
    void note(double kind, const char* number, double amount) {
        db.exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FISTAR, VADETARIHI, FIRKOD, "
            "FIRADI, "
            "TUTAR, TIP) VALUES (?, ?, ?, 1, ?, '2025-03-01', ?, 120, 'ALFA', ?, 'B')",
            {company(), kind, ++serial_, u(number), kDue, amount});
    }
    // The amount to collect is stored in BORC and the amount to pay in ALACAK. The paper argument
    // fills BELGENO, which the first test uses to keep a plan out of the lists.
    void plan(double collect, double pay, const char* paper = "") {
        db.exec(
            "INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, VADETARIHI, FIRKOD, FIRADI, "
            "BORC, "
            "ALACAK, BELGENO) VALUES (?, 1, ?, 1, '2025-03-01', ?, 120, 'ALFA', ?, ?, ?)",
            {company(), ++serial_, kDue, collect, pay, u(paper)});
    }
    // Flattens each row to number|account|amount|bank. Heading and total rows have no number or
    // bank, so they start and end with the separator, and a heading's amount reads 0.
    // QString::number keeps six significant digits, so keep test amounts short: 1000000 would come
    // out as "1e+06".
    QStringList shown(const SelectionList& list) {
        QStringList rows;
        for (const QVariantMap& row : list.rows)
            rows << row.value("CEKSENETNO").toString() + u("|") + row.value("CARIHESAP").toString() + u("|") +
                        QString::number(row.value("TUTAR").toDouble()) + u("|") +
                        row.value("BANKA").toString();
        return rows;
    }
    // Reads a range of a single day. Rows due on kDue are expected back, so both ends of the range
    // count as inside it.
    PaymentLists lists() { return paymentLists(db, company(), kDue, kDue); }

    db::Database& db = zitra::testing::testDatabase();
    int serial_ = 0;
};

// Each list gets one row that belongs in it, and the near misses differ from C1 or from the open
// plans in a single respect: the state, the due date or the paper reference.
TEST_F(PaymentReportTest, theListsHoldTheOpenPapersAndPlansDueInTheRange) {
    cheque(27, "C1", 100);
    cheque(27, "C2", 50, "T");  // collected
    cheque(27, "C3", 60, "C");  // endorsed
    cheque(27, "C4", 70, "B", kDue.addDays(1));
    cheque(100, "K1", 80);
    cheque(26, "F1", 90);
    note(29, "S1", 110);
    note(28, "O1", 120);
    plan(500, 0);
    plan(0, 300);
    plan(40, 0, "EVET");  // followed by a paper
    const PaymentLists due = lists();
    // C1 alone remains of the four customer cheques: C2 and C3 drop out by their state, C4 because
    // it is due a day after the range ends.
    EXPECT_EQ(due.customerCheques.size(), 1u);
    EXPECT_EQ(due.chequesAtBank.size(), 1u);
    EXPECT_EQ(due.customerNotes.size(), 1u);
    EXPECT_EQ(due.ownCheques.size(), 1u);
    EXPECT_EQ(due.ownNotes.size(), 1u);
    // Plans to collect and plans to pay share one list here; selectionList separates them later.
    // The plan of 40 is left out because it carries a paper reference.
    EXPECT_EQ(due.plans.size(), 2u);

    // Bit 0 of a mask stands for the whole group, so 1 and 0 ask for all collections and no
    // payments. The sections come in a fixed order, each with a heading and a total, and the grand
    // total is 100 + 80 + 110 + 500 = 790. For the cheque at the bank, K1, the drawer stands in
    // the account column and ALFA in the bank column. The plan is shown by its FISNO: eleven rows
    // were inserted and it was the ninth, hence serial_ - 2, so a row added after it would change
    // that offset.
    const SelectionList all = selectionList(due, 1, 0, {});
    EXPECT_EQ(all.title, u("TAHSİLAT LİSTESİ"));
    EXPECT_EQ(
        shown(all),
        (QStringList{u("|-------- MÜŞTERİ ÇEKLERİ--------|0|"), u("C1|ALFA|100|ZİRAAT"),
                     u("|MÜŞTERİ ÇEKLERİ TOPLAMI|100|"), u("|-------- TAKASTAKİ MÜŞTERİ ÇEKLERİ--------|0|"),
                     u("K1|VELİ|80|ALFA"), u("|TAKASTAKİ MÜŞTERİ ÇEKLERİ TOPLAMI|80|"),
                     u("|-------- MÜŞTERİ SENETLERİ --------|0|"), u("S1|ALFA|110|"),
                     u("|MÜŞTERİ SENET TOPLAMI|110|"), u("|-------- MÜŞTERİ EVRAKSIZ TAHSİLAT --------|0|"),
                     u(QString::number(serial_ - 2).toUtf8().constData()) + u("|ALFA|500|"),
                     u("| EVRAKSIZ TAHSİLAT TOPLAMI|500|"), u("|GENEL ALACAK  TOPLAMI|790|")}));
    // The same request for payments: own cheque 90, own note 120 and the plan's 300 make 510, with
    // the grand total as the last row.
    const SelectionList pay = selectionList(due, 0, 1, {});
    EXPECT_EQ(pay.title, u("ÖDEME LİSTESİ"));
    EXPECT_EQ(pay.rows.back().value("CARIHESAP").toString(), u("GENEL BORÇ TOPLAMI"));
    EXPECT_EQ(pay.rows.back().value("TUTAR").toDouble(), 510);
}

// The title and the rows are settled separately: the title follows the last ticked box, while the
// rows come from the last ticked box that has something to list.
TEST_F(PaymentReportTest, laterTickedBoxesReplaceTheEarlierOnesList) {
    note(29, "S1", 110);
    struct Case {
        int collections;
        int payments;
        bool plans;
        const char* title;
        const char* firstRow;
    };
    // In the collections mask bit 3 is the customer notes and bit 4 the plans. With both ticked
    // and a plan due, the plans replace the notes. Without a plan the title still names the plans,
    // but the notes' rows stay. In the third case the whole group is asked for, and the list opens
    // with the notes because the empty cheque sections leave no heading behind.
    const std::vector<Case> cases{
        {0b11000, 0, true, "EVRAKSIZ TAHSİLAT LİSTESİ", "-------- EVRAKSIZ TAHSİLAT --------"},
        {0b11000, 0, false, "EVRAKSIZ TAHSİLAT LİSTESİ", "-------- MÜŞTERİ SENETLERİ --------"},
        {0b00001, 0, false, "TAHSİLAT LİSTESİ", "-------- MÜŞTERİ SENETLERİ --------"},
        {0, 0b1000, true, "EVRAKSIZ ÖDEME LİSTESİ", "-------- EVRAKSIZ ÖDEME LİSTESİ --------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Clears the plans alone, so note S1 stays on file for every case and the plan is present
        // just where the case asks for it.
        zitra::testing::clearTables({"odemeplanidetay"});
        if (c.plans)
            plan(500, 0);
        const SelectionList list = selectionList(lists(), c.collections, c.payments, u("ÖNCEKİ"));
        EXPECT_EQ(list.title, u(c.title));
        // Stops the test here when the list is empty, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(list.rows.empty());
        EXPECT_EQ(list.rows.front().value("CARIHESAP").toString(), u(c.firstRow));
    }
    // Nothing due and "Tümü": the grand total alone; no box ticked: the title stays.
    zitra::testing::clearTables({"senetdetay", "odemeplanidetay"});
    const SelectionList empty = selectionList(lists(), 1, 0, {});
    ASSERT_EQ(empty.rows.size(), 1u);
    EXPECT_EQ(empty.rows.front().value("CARIHESAP").toString(), u("GENEL ALACAK  TOPLAMI"));
    EXPECT_EQ(selectionList(lists(), 0, 0, u("ÖNCEKİ")).title, u("ÖNCEKİ"));
}

// Drives the same selection through the window's tick boxes, and checks that ticking a payment box
// unticks the collection boxes.
TEST_F(PaymentReportTest, theWindowsBoxesOfOneGroupClearTheOtherGroup) {
    cheque(27, "C1", 100);
    cheque(26, "F1", 90);
    zitra::testing::TestContext run;
    run.logInAdministrator();
    registerChequeForms(run.context.forms());
    QPointer<ReportForm> window(
        dynamic_cast<ReportForm*>(zitra::testing::showRegistered(run.context, "Tcekvesenet", {})));
    // This test leaves the clock alone, so both dates are typed in; otherwise the range would not
    // be tied to kDue.
    widget<zitra::ui::DateBox>(window, "fromDate")->setDate(kDue);
    widget<zitra::ui::DateBox>(window, "toDate")->setDate(kDue);
    zitra::testing::click(widget<QCheckBox>(window, "tahsilat1"));
    zitra::testing::click(widget<QCheckBox>(window, "tahsilat3"));
    EXPECT_TRUE(widget<QCheckBox>(window, "tahsilat1")->isChecked());  // one group's boxes stay together
    zitra::testing::click(window, QStringLiteral("Listele"));
    // No note is on file, so the later box, tahsilat3, has nothing to put in place of the cheques:
    // the rows are those of tahsilat1 while the list's name is that of tahsilat3.
    EXPECT_EQ(window->rows().front().value("CARIHESAP").toString(), u("-------- MÜŞTERİ ÇEKLERİ--------"));
    EXPECT_EQ(window->summary().value("LISTETURU").toString(), u("MÜŞTERİ SENETLERİ"));
    zitra::testing::click(widget<QCheckBox>(window, "odeme1"));
    EXPECT_FALSE(widget<QCheckBox>(window, "tahsilat1")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(window, "tahsilat3")->isChecked());
    zitra::testing::click(window, QStringLiteral("Listele"));
    // Row 0 is the section heading, so the first paper is at index 1.
    EXPECT_EQ(window->rows()[1].value("CEKSENETNO").toString(), "F1");
    EXPECT_EQ(window->summary().value("LISTETURU").toString(), u("FİRMA ÇEKLERİ KENDİ ÇEKİMİZ"));
    // QPointer does not own the window, so it is deleted by hand, while the context it was opened
    // with still exists.
    delete window.data();
}

TEST_F(PaymentReportTest, openedItShowsWhatFallsDueTodayOnTheListsTabsWithTheirSumsAndNoSelectionYet) {
    note(29, "S1", 110);
    note(29, "S2", 15.5);
    note(28, "O1", 120);
    cheque(100, "K1", 80);
    cheque(27, "C9", 70, "B", kDue.addDays(1));  // due tomorrow
    plan(500, 0);
    plan(0, 300);
    zitra::testing::TestContext run;
    // Set before the window opens, because the window takes its first range from the clock's day.
    // That makes kDue "today" and leaves C9, due a day later, out.
    run.clock.setNow(QDateTime(kDue, QTime(9, 0)));
    run.logInAdministrator();
    registerChequeForms(run.context.forms());
    QPointer<ReportForm> window(
        dynamic_cast<ReportForm*>(zitra::testing::showRegistered(run.context, "Tcekvesenet", {})));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isMaximized());
    QTabWidget* tabs = window->resultPages();
    ASSERT_TRUE(tabs);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{u("Müşteri Çekleri"), u("Takas Müşteri Çekleri"), u("Müşteri Senetleri"),
                                     u("Firma Çekleri Kendi Çekimiz"), u("Firma Senetleri Kendi Senedimiz"),
                                     u("Evraksız Ödemeler"), u("Seçim Raporu")}));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), u("Firma Senetleri Kendi Senedimiz"));
    EXPECT_EQ(window->findChild<QPushButton*>("firmasenetleriExcel"), nullptr);
    EXPECT_FALSE(widget<QPushButton>(window, "Cikis")->isVisible());

    // The own note in front, and every other list of today, each with its sum.
    QTableView* own = window->pageGrid("firmasenetleri");
    // A grid on a tab that is not in front is not visible, so this also proves that the own notes'
    // page is the one shown.
    EXPECT_TRUE(own->isVisible());
    ASSERT_EQ(shownRowCount(own), 1);
    EXPECT_EQ(shownText(own, 0, 4), "O1");
    // Reads one total under a page. The label is looked up inside that page's own footer because
    // several pages total the same field, TUTAR for instance, and so use the same label name.
    const auto sum = [&](const char* page, const char* field) {
        auto* footer = widget<QWidget>(window, (QString::fromLatin1(page) + "Footer").toLatin1().constData());
        return widget<QLabel>(footer, (QStringLiteral("footer_") + field).toLatin1().constData())->text();
    };
    EXPECT_EQ(sum("firmasenetleri", "TUTAR"), "120,00");
    QTableView* notes = window->pageGrid("musterisenetleri");
    ASSERT_EQ(shownRowCount(notes), 2);
    EXPECT_EQ(shownText(notes, 1, 3), "S2");
    EXPECT_EQ(shownText(notes, 1, 7), "15,50");
    // 110 + 15.5, written with a decimal comma and two places.
    EXPECT_EQ(sum("musterisenetleri", "TUTAR"), "125,50");
    QTableView* atBank = window->pageGrid("takascekleri");
    ASSERT_EQ(shownRowCount(atBank), 1);
    EXPECT_EQ(shownText(atBank, 0, 6), u("VELİ"));
    EXPECT_EQ(shownRowCount(window->pageGrid("mustericekleri")), 0);
    EXPECT_EQ(shownRowCount(window->pageGrid("evraksiz")), 2);
    // The two directions are totalled in separate columns and not set off against each other, so
    // 500 and 300 both appear rather than 200.
    EXPECT_EQ(sum("evraksiz", "BORC"), "500,00");
    EXPECT_EQ(sum("evraksiz", "ALACAK"), "300,00");
    // grid() is the selection list, which stays empty until Listele is pressed, although the other
    // tabs are filled on opening.
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    // An empty selection previews as it stands.
    QTemporaryDir home;
    // Points the program at a temporary home holding just the print template the preview needs.
    // The folder is made first, since QFile::copy does not create missing directories.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir().mkpath(home.filePath("WRAPOR"));
    ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/odemelistesi.prt",
                            home.filePath("WRAPOR/odemelistesi.prt")));
    zitra::testing::click(window, QStringLiteral("Yazdir"));
    ASSERT_TRUE(window->preview());
    window->preview()->close();
    // It keeps no grid layout file.
    window->close();
    // Put back before the checks that follow, so an assertion that ends the test early from here
    // on does not leave later tests with the temporary home.
    zitra::testing::restoreProgramHome();
    EXPECT_FALSE(QFile::exists(home.filePath("Tcekvesenet.INI")));
    // Closing hides the window without destroying it; the pointer would be null otherwise, and the
    // test goes on with the same window.
    ASSERT_TRUE(window);
    window->show();

    // A wider range takes tomorrow's cheque in; the collections' list is then built from the lists shown.
    widget<zitra::ui::DateBox>(window, "toDate")->setDate(kDue.addDays(1));
    zitra::testing::click(widget<QCheckBox>(window, "tahsilat1"));
    zitra::testing::click(window, QStringLiteral("Listele"));
    ASSERT_EQ(shownRowCount(window->pageGrid("mustericekleri")), 1);
    EXPECT_EQ(sum("mustericekleri", "TUTAR"), "70,00");
    // Heading, C9 and the total make three rows.
    ASSERT_EQ(shownRowCount(window->grid()), 3);
    EXPECT_EQ(shownText(window->grid(), 1, 0), "C9");
    delete window.data();
}

// Calls the report's listing function directly, without a window, with the start, the end and then
// both dates missing. A null QDate stands for an empty date box.
TEST_F(PaymentReportTest, aListingWithoutBothDatesIsRefusedAndKeepsWhatWasShown) {
    zitra::testing::TestContext run;
    run.logInAdministrator();
    const report_form::ReportDeclaration declaration = paymentReport();
    for (const auto& [from, to] : std::vector<std::pair<QDate, QDate>>{{{}, kDue}, {kDue, {}}, {{}, {}}}) {
        report_form::FilterValues values;
        values.from = from;
        values.to = to;
        try {
            declaration.list({run.context, db, values, {}});
            // Reached only if the listing returns normally, which would otherwise let the test
            // pass without checking anything.
            ADD_FAILURE() << "listed without a date";
        } catch (const report_form::ListRefused& refusal) {
            EXPECT_EQ(refusal.message, u("Tarih Aralığı Girmediniz "));
            // The refusal itself carries the flag that the earlier result is to be kept, so it is
            // checked along with the message.
            EXPECT_TRUE(refusal.keepsResult);
        }
    }
}

}  // namespace
}  // namespace zitra::cheques::test
