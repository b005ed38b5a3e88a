/*
 * Tests the movement and change approval windows on a test database, driving them through their
 * grids, filter fields and buttons. The fixture logs in an administrator of company 001 at a fixed
 * time and registers the windows; its helpers insert rows and read the shown cells. The tests then
 * compare the grids, the stored rows and the messages that the prompter recorded.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "session/open_requests.h"
#include "shell/approval_windows.h"
#include "shell/navigation_window.h"
#include "shell/shell_windows.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace {

using namespace zitra::shell;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

class Approvals : public ::testing::Test {
  protected:
    void SetUp() override {
        // The database outlives the fixture, so rows left by an earlier test would spoil the exact
        // row counts below.
        zitra::testing::clearTables({"carihareket", "stkfis", "kantargiris", "fistur", "fishareket"});
        run.context.setDatabase(&db);
        auto& login = run.session.SirketBilgileri;
        login.SIRKOD = "001";
        // The helpers store USER '1' by default, and the first test expects that number to be
        // shown as kAdminName.
        login.UserCode = zitra::testing::kAdminCode;
        login.UserName = zitra::testing::kAdminName;
        login.YETKI = "A";
        // Approving stamps the date and time of this clock, which lets a test compare them
        // exactly.
        run.clock.setNow(QDateTime(QDate(2024, 2, 3), QTime(14, 5, 6)));
        registerShellWindows(run.context.forms());
    }
    // Runs before the members are destroyed, so the windows close while the context they were
    // built on still exists. A QPointer turns null once its window has been deleted, and such
    // entries are skipped.
    void TearDown() override {
        for (QPointer<QWidget>& window : windows)
            if (window)
                window->close();
    }

    // The amount goes into both BORC and TUTAR, and `approval` into ONAY, where values below 1
    // mean waiting.
    void movement(double account, const char* number, double amount, double approval,
                  const char* company = "001") {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, ISLEMTURU, BORC, TUTAR, "
            "ONAY, "
            "USER) VALUES (?, ?, 'Portakal Ltd', '2024-02-01', ?, '20', ?, ?, ?, '1')",
            {company, account, number, amount, amount, approval});
    }
    // `request` lands in KASAKODU: 1 is an open request and 2 a granted one. GENTUT is fixed at
    // 250, which the footer sums below rely on.
    void document(double type, double number, double request, const char* user = "1") {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRMAADI, GENTUT, DOVIZTUTAR, USER, "
            "KASAKODU, "
            "Kasiyeradi) VALUES ('001', ?, ?, '2024-02-01', 'Limon AŞ', 250, 0, ?, ?, 'Ayşe')",
            {type, number, user, request});
    }
    // `approval` lands in KONAY; the default type 10 is the one that the weighbridge tab lists.
    void slip(double code, double approval, double type = 10) {
        db.exec(
            "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, KONAY, PLAKA, NET) VALUES ('001', ?, ?, ?, "
            "'07 ABC 12', 1000)",
            {code, type, approval});
    }
    // Remembers the window so that TearDown can close it even when an assertion ends the test
    // early.
    QWidget* open(const QString& className) {
        QWidget* window = run.context.forms().open(className);
        windows << window;
        return window;
    }
    static int rows(QWidget* window, const char* grid) {
        return zitra::testing::shownRowCount(widget<QTableView>(window, grid));
    }
    static QString cell(QWidget* window, const char* grid, int row, int column) {
        return zitra::testing::shownText(widget<QTableView>(window, grid), row, column);
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    QList<QPointer<QWidget>> windows;
};

// Of the six movements, ONAY 1 and 2 are no longer waiting and one belongs to company 002. That
// leaves three: A-1 over 100, A-2 over 50 and A-1 over 300.
TEST_F(Approvals, onlyMovementsBelowOneWaitAndApprovingStampsExactlyTheChosenOne) {
    movement(120, "A-1", 100, 0.5);
    movement(121, "A-2", 50, 0);
    movement(122, "A-3", 70, 1);
    movement(123, "A-4", 80, 2);
    movement(120, "A-1", 300, 0.5);  // same account and number, another amount
    movement(120, "A-1", 100, 0.5, "002");
    db.exec("INSERT INTO fishareket (KODU, ADI) VALUES ('20', 'SATIŞ FATURASI')");
    QWidget* window = open(kMovementApprovalClass);
    ASSERT_EQ(rows(window, "hareketler"), 3);
    EXPECT_EQ(cell(window, "hareketler", 0, 2), "SATIŞ FATURASI");
    EXPECT_EQ(cell(window, "hareketler", 0, 11), zitra::testing::kAdminName);

    // The test assumes no row order, so it finds its row by number and amount; the number alone
    // would also match the movement over 300.
    int chosen = -1;
    for (int r = 0; r < 3; ++r)
        if (cell(window, "hareketler", r, 1) == "A-1" && cell(window, "hareketler", r, 7) == "100,00")
            chosen = r;
    ASSERT_GE(chosen, 0);
    auto* grid = widget<QTableView>(window, "hareketler");
    grid->setCurrentIndex(grid->model()->index(chosen, 0));
    click(window, "Onayla");

    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İŞLEM ONAYLANDI.."});
    // Limited to account 120, because the movement of account 122 had ONAY 1 from the start.
    const auto approved = db.rows(
        "SELECT ONAYTARIH, ONAYSAAT, ONAYKULLANICI FROM carihareket "
        "WHERE SIRKOD = '001' AND ONAY = 1 AND FIRKOD = 120");
    ASSERT_EQ(approved.size(), 1u);
    EXPECT_EQ(approved[0].value("ONAYTARIH").toDate(), QDate(2024, 2, 3));
    EXPECT_EQ(approved[0].value("ONAYSAAT").toTime(), QTime(14, 5, 6));
    EXPECT_EQ(approved[0].value("ONAYKULLANICI").toString(), zitra::testing::kAdminName);
    // This row shares account and number with the approved one, and the row of company 002 shares
    // its amount as well; both must keep 0.5.
    EXPECT_EQ(db.scalar("SELECT ONAY FROM carihareket WHERE SIRKOD = '001' AND TUTAR = 300").toDouble(), 0.5);
    EXPECT_EQ(db.scalar("SELECT ONAY FROM carihareket WHERE SIRKOD = '002'").toDouble(), 0.5);
    EXPECT_EQ(rows(window, "hareketler"), 2);
}

TEST_F(Approvals, aMovementChangedMeanwhileIsNotApprovedAndTheListReloads) {
    movement(120, "A-1", 100, 0);
    QWidget* window = open(kMovementApprovalClass);
    // Changes the row behind the open window, which still shows 100. Approving must then find no
    // matching row, and the reload brings up 101,00.
    db.exec("UPDATE carihareket SET TUTAR = 101");
    click(window, "Onayla");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Yok.."});
    EXPECT_EQ(db.scalar("SELECT ONAY FROM carihareket").toDouble(), 0);
    EXPECT_EQ(cell(window, "hareketler", 0, 7), "101,00");
}

// An empty list stays silent, unlike a movement that has changed meanwhile, which is reported with
// "Kayıt Yok..".
TEST_F(Approvals, approvingWithNothingWaitingDoesNothing) {
    QWidget* window = open(kMovementApprovalClass);
    click(window, "Onayla");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

// Document 3 is already granted and document 4 belongs to a user number with no user, so documents
// 1 and 2 remain and their sum is 2 x 250 = 500,00.
TEST_F(Approvals, changeRequestsListUnknownTypesAndGrantOnlyOpenRequests) {
    document(20, 1, 1);
    document(224, 2, 1);
    document(21, 3, 2);
    document(10, 4, 1, "77");  // a user who is gone
    QWidget* window = open(kChangeApprovalClass);
    EXPECT_EQ(window->windowTitle(), "Değiştirme İşlemi İçin Onay Talebi Var");
    ASSERT_EQ(rows(window, "talepler"), 2);
    EXPECT_EQ(cell(window, "talepler", 0, 2), "");  // `fistur` is empty: no name, still listed
    EXPECT_EQ(widget<QLabel>(window, "footer_GENTUT")->text(), "500,00");

    auto* grid = widget<QTableView>(window, "talepler");
    // Either document may come first, so the row is chosen by the number in column 0.
    int twenty = cell(window, "talepler", 0, 0) == "1" ? 0 : 1;
    grid->setCurrentIndex(grid->model()->index(twenty, 0));
    click(window, "Onayla");
    const auto granted = db.rows("SELECT KASAKODU, Bankaadi FROM stkfis WHERE FISTUR = 20 AND FISNO = 1");
    EXPECT_EQ(granted[0].value("KASAKODU").toDouble(), 2);
    EXPECT_EQ(granted[0].value("Bankaadi").toString(), "ONAY AÇILDI");
    EXPECT_EQ(rows(window, "talepler"), 1);
    EXPECT_EQ(db.scalar("SELECT KASAKODU FROM stkfis WHERE FISTUR = 224").toDouble(), 1);
}

TEST_F(Approvals, theUserFilterNarrowsTheMovementsAndApprovesTheRowShown) {
    movement(120, "A-1", 100, 0);
    movement(121, "B-7", 50, 0);
    movement(122, "C-3", 70, 0);
    QWidget* window = open(kMovementApprovalClass);
    ASSERT_EQ(rows(window, "hareketler"), 3);
    // The lower-case text must find "B-7", so the filter ignores case.
    typeText(widget<QLineEdit>(window, "hareketFiltre"), "b-7");
    ASSERT_EQ(rows(window, "hareketler"), 1);
    EXPECT_EQ(cell(window, "hareketler", 0, 1), "B-7");
    EXPECT_EQ(widget<QLabel>(window, "footer_count")->text(), "1");
    auto* grid = widget<QTableView>(window, "hareketler");
    // Row 0 is the first row shown, not the first one loaded. Approving has to take the movement
    // of account 121 that stands there, whatever its place in the unfiltered list.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    click(window, "Onayla");
    EXPECT_EQ(db.scalar("SELECT FIRKOD FROM carihareket WHERE ONAY = 1").toDouble(), 121);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket WHERE ONAY = 1").toInt(), 1);
    widget<QLineEdit>(window, "hareketFiltre")->clear();
    // Three movements were waiting and one was approved, so two come back once the filter is
    // cleared.
    EXPECT_EQ(rows(window, "hareketler"), 2);
    EXPECT_EQ(widget<QLabel>(window, "footer_count")->text(), "2");
}

// Unfiltered, the sum is 250 + 40 = 290,00; the filter "nar" leaves only document 2 and 40,00. The
// click must then grant that document and leave document 1 at 1.
TEST_F(Approvals, theChangeRequestSumsFollowTheUserFilter) {
    document(20, 1, 1);
    document(21, 2, 1);
    db.exec("UPDATE stkfis SET FIRMAADI = 'Nar Ltd', GENTUT = 40 WHERE FISNO = 2");
    QWidget* window = open(kChangeApprovalClass);
    EXPECT_EQ(widget<QLabel>(window, "footer_GENTUT")->text(), "290,00");
    typeText(widget<QLineEdit>(window, "talepFiltre"), "nar");
    ASSERT_EQ(rows(window, "talepler"), 1);
    EXPECT_EQ(widget<QLabel>(window, "footer_GENTUT")->text(), "40,00");
    click(window, "Onayla");
    EXPECT_EQ(db.scalar("SELECT KASAKODU FROM stkfis WHERE FISNO = 2").toDouble(), 2);
    EXPECT_EQ(db.scalar("SELECT KASAKODU FROM stkfis WHERE FISNO = 1").toDouble(), 1);
}

TEST_F(Approvals, closingEitherWindowRestartsTheDuePapersTimer) {
    // The navigation window has to exist before the approval windows close, since it owns the
    // timer they restart.
    Tagac navigation(run.context);
    for (const QString& className : {kMovementApprovalClass, kChangeApprovalClass}) {
        SCOPED_TRACE(className.toStdString());
        // Stopped before each round, so a running timer afterwards can only come from closing the
        // window.
        navigation.duePapersTimer()->stop();
        QWidget* window = open(className);
        pressKey(window, Qt::Key_Escape);
        EXPECT_TRUE(navigation.duePapersTimer()->isActive());
    }
}

// Slip 5 is approved and slip 4 has type 11, so 3 and 7 remain, sorted by code although 7 was
// inserted first. registerShellWindows registers no weighbridge slip editor, which is why the
// button stays disabled.
TEST_F(Approvals, weighbridgeTabListsWaitingSlipsAndStaysDisabledWithoutTheEditor) {
    slip(7, 0);
    slip(3, 0.5);
    slip(5, 1);
    slip(4, 0, 11);
    QWidget* window = open(kMovementApprovalClass);
    ASSERT_EQ(rows(window, "kantarFisleri"), 2);
    EXPECT_EQ(cell(window, "kantarFisleri", 0, 0), "3");
    EXPECT_EQ(cell(window, "kantarFisleri", 1, 0), "7");
    EXPECT_FALSE(widget<QPushButton>(window, "KantarOnayla")->isEnabled());
}

TEST_F(Approvals, weighbridgeApprovalChecksTheRoleAndOpensTheEditorWithTheSlip) {
    std::vector<zitra::session::DocumentOpenRequest> opened;
    // Stands in for the editor and records the request. The any_cast throws on another type, so it
    // also checks what kind of request the window sends.
    zitra::testing::registerFormTakingAnyRequest(
        run.context.forms(), kWeighbridgeSlipEditorClass,
        [&](zitra::session::FormContext&, const std::any& request) -> QWidget* {
            opened.push_back(std::any_cast<zitra::session::UGFatura_>(request));
            return new QWidget;
        });
    slip(3, 0);
    slip(7, 0);
    QWidget* window = open(kMovementApprovalClass);
    ASSERT_TRUE(widget<QPushButton>(window, "KantarOnayla")->isEnabled());
    auto* grid = widget<QTableView>(window, "kantarFisleri");
    // The slips are sorted by code, so row 1 is slip 7.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    // The role changes while the window is open, so it has to be read at the click and not when
    // the window was opened. "N" is refused without opening the editor or raising the refresh
    // flag.
    run.session.SirketBilgileri.YETKI = "N";
    click(window, "KantarOnayla");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yetkiniz Yok"});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(run.session.SirketBilgileri.MovementApprovalRefresh, 0);

    run.session.SirketBilgileri.YETKI = "S";
    click(window, "KantarOnayla");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].FISNO, 7);
    EXPECT_EQ(opened[0].FISTUR, 10);
    EXPECT_TRUE(opened[0].OpenExisting);
    // Opening the editor raises this flag; refreshWeighbridgeSlips puts it back to 0, as the last
    // line checks.
    EXPECT_EQ(run.session.SirketBilgileri.MovementApprovalRefresh, 1);
    if (QWidget* editor = run.context.forms().latest(kWeighbridgeSlipEditorClass))
        editor->close();

    // The editor approved slip 7 and asks the latest approval window to refresh.
    db.exec("UPDATE kantargiris SET KONAY = 1 WHERE GIRISKODU = 7");
    // With slip 7 approved and slip 9 added, the waiting slips are 3 and 9.
    slip(9, 0);
    auto* approvals =
        static_cast<MovementApprovalWindow*>(run.context.forms().latest(kMovementApprovalClass));
    approvals->refreshWeighbridgeSlips();
    ASSERT_EQ(rows(window, "kantarFisleri"), 2);
    // The selection keeps its position: row 1 held slip 7 before the refresh and now holds slip 9.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(cell(window, "kantarFisleri", 1, 0), "9");
    EXPECT_EQ(run.session.SirketBilgileri.MovementApprovalRefresh, 0);
}

}  // namespace
