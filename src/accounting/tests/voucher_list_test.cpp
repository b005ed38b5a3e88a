// The voucher list: what it shows and what it hands the voucher editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "accounting/voucher_list.h"
#include "accounting_windows.h"
#include "session/form_registry.h"
#include "session/open_requests.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Puts a plain widget behind the editor's class name and records what the list sends to it, so a
// test can read `opened` instead of driving a real editor. The registered lambda keeps `this`, so
// a ListRun has to stay where it was built while its forms are in use.
struct ListRun : zitra::accounting::test::AccountingRun {
    std::vector<zitra::session::DocumentOpenRequest> opened;
    ListRun() : AccountingRun({"100", "320"}, QDate(2026, 4, 1)) {
        // The editor as the list reaches it: by its class name, with the request.
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), s(kVoucherEditorClass),
            [this](zitra::session::FormContext&, const std::any& request) {
                // The cast throws std::bad_any_cast if the list passes a request of another type.
                opened.push_back(std::any_cast<zitra::session::DocumentOpenRequest>(request));
                return new QWidget;
            });
    }
    // The same amount is debited to 100 and credited to 320, so the voucher balances at any
    // amount.
    static void voucher(int kind, double amount, double user, const char* description) {
        store(
            {kind, QDate(2026, 4, 1), {{"100", amount, 0}, {"320", 0, amount}}, "TL", 1, user, description});
    }
    static void trigger(QWidget* list, const QString& name) {
        auto* action = list->findChild<QAction*>(name);
        // A fatal assertion in a helper leaves the helper but not the test, so callers still check
        // the size of `opened` afterwards.
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
};

TEST(VoucherList, everyVoucherOfThePeriodIsListedWithItsKindAndUserEvenWithoutAUserRow) {
    ListRun r;
    r.voucher(40, 150, 1, "MAHSUP");
    r.voucher(20, 75.5, 999, "ESKİ KULLANICI");  // a user no longer on file
    // The header is inserted directly with DONEM 2 and has no lines; the row count of 2 below
    // shows that it was filtered out.
    testDatabase().exec(s("INSERT INTO muhasebefis (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, FISTAR) "
                          "VALUES (?, 40, 9, 2, 1, '2026-04-01')"),
                        {QString::fromLatin1(kCompany)});  // another period
    QWidget* list = showRegistered(r.run.context, s(kVoucherListClass));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), s("Muhasebe Fişleri"));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    const QList<QStringList> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 2);
    // The kind 20 voucher was stored second but comes first, so row order does not follow the
    // order of saving.
    EXPECT_EQ(rows[0].mid(0, 2), (QStringList{"01.04.2026", "1"}));
    EXPECT_EQ(rows[0].value(4), s("Tahsil Fişi"));
    EXPECT_EQ(rows[0].value(5), s("75,50"));
    EXPECT_EQ(rows[0].value(9), s("ESKİ KULLANICI"));
    // User 999 has no row, which leaves the name cell empty but must not drop the voucher.
    EXPECT_EQ(rows[0].value(10), QString());
    EXPECT_EQ(rows[1].value(4), s("Mahsup Fişi"));
    EXPECT_EQ(rows[1].value(10), s(kAdminName));
}

TEST(VoucherList, newVouchersOfEachKindAndTheCurrentOneOpenInTheEditor) {
    ListRun r;
    r.voucher(30, 10, 1, "TEDİYE");
    QWidget* list = showRegistered(r.run.context, s(kVoucherListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    // The change and view actions work on the current row, so one has to be chosen before they are
    // triggered.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    r.trigger(list, s("Ekle_3"));
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_FALSE(r.opened[0].OpenExisting);
    // The new voucher takes kind 40 from the action, not kind 30 from the current row.
    EXPECT_EQ(r.opened[0].FISTUR, 40);
    r.trigger(list, s("Degistir"));
    r.trigger(list, s("Incele"));
    ASSERT_EQ(r.opened.size(), 3u);
    for (int i : {1, 2}) {
        EXPECT_TRUE(r.opened[i].OpenExisting);
        EXPECT_EQ(r.opened[i].FISTUR, 30);
        EXPECT_EQ(r.opened[i].FISNO, 1);
    }
    EXPECT_FALSE(r.opened[1].ViewOnly);
    EXPECT_TRUE(r.opened[2].ViewOnly);
}

TEST(VoucherList, theVoucherAndJournalNumberSearchesGoToTheFirstMatchingVoucher) {
    ListRun r;
    r.voucher(20, 10, 1, "A");
    r.voucher(40, 10, 1, "B");
    r.voucher(40, 10, 1, "C");
    // Numbers run separately within a kind, so the sums are 20+1, 40+1 and 40+2, which gives the
    // journal search distinct values.
    testDatabase().exec(s("UPDATE muhasebefis SET YEVMIYENO = FISTUR + FISNO"));  // 21, 41, 42
    QWidget* list = showRegistered(r.run.context, s(kVoucherListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    struct Case {
        const char* field;
        const char* typed;
        int row;  // -1: the cursor stays
    };
    // The cases share one list and depend on their order: 99 matches nothing and stays on row 2,
    // where 42 left the cursor. The last case goes from row 2 back to row 0, so a search also
    // finds rows above the cursor. Number 1 fits rows 0 and 1, and the first wins.
    for (const Case& c : {Case{"Edit2", "1", 0}, Case{"Edit2", "2", 2}, Case{"Edit3", "41", 1},
                          Case{"Edit3", "42", 2}, Case{"Edit3", "99", 2}, Case{"Edit2", "1", 0}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        replaceText(widget<QLineEdit>(list, s(c.field)), s(c.typed));
        EXPECT_EQ(grid->currentIndex().row(), c.row);
    }
}

}  // namespace

namespace {

TEST(AccountingLinksWindow, showsItsFivePagesAndEscapeClosesIt) {
    TestContext run;
    run.logInAdministrator();
    registerAccountingForms(run.context.forms());
    QWidget* window = showRegistered(run.context, s("Tmuhbaglati"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Muhasebe Bağlantı Ayarları"));
    auto* pages = widget<QTabWidget>(window, "pages");
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(4), s("Duran Varlık Yönetimi"));
    pressKey(window, Qt::Key_Escape);
    // The pointer is read after Escape, so closing must hide the window without destroying it on
    // the spot.
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
