/*
 * Tests the navigation window as a widget: building its tree, opening windows by key, running
 * reminder timers and staying pinned inside an MDI frame. The tree is built either by the first
 * show() or by an explicit rebuildTree() with a visibility list, and a node's enabled state
 * reflects which forms are registered at that moment. Pressing Return on a node then either
 * toggles a group or opens the form, depending on the role in the session. Reminder hooks come
 * from a global registration that a window picks up when it is constructed, so tests register,
 * construct and then reset it.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include "shell/command_run.h"
#include "shell/navigation_window.h"
#include "shell/pinned_sub_window.h"
#include "shell/rights_apply.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::shell {
namespace {

// Depth-first and including the starting item; with repeated captions the first one in tree order
// is returned.
QTreeWidgetItem* findItem(QTreeWidgetItem* item, const QString& text) {
    if (item->text(0) == text)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = findItem(item->child(i), text))
            return found;
    }
    return nullptr;
}

class NavigationWindowTest : public ::testing::Test {
  protected:
    // The fixture's window already exists here but has no tree yet, so this form still counts as
    // registered when a test builds it. The counter shows whether the report was really opened.
    void SetUp() override {
        run.context.forms().registerForm(QStringLiteral("Tcekvesenet"), [this](session::FormContext&) {
            ++reportsOpened;
            return new QWidget;
        });
    }
    // A missing caption is recorded as a failure but still returned as null, so callers that use
    // the result further should assert on it. The tree must have been built before.
    QTreeWidgetItem* select(const char* caption) {
        QTreeWidgetItem* item = findItem(window.tree()->topLevelItem(0), QString::fromUtf8(caption));
        EXPECT_NE(item, nullptr) << caption;
        if (item)
            window.tree()->setCurrentItem(item);
        return item;
    }

    // Must be declared before window, whose constructor takes its context; destruction then runs
    // in the opposite order.
    zitra::testing::TestContext run;
    Tagac window{run.context};
    int reportsOpened = 0;
};

TEST_F(NavigationWindowTest, buildsFromTheDesignedMenuWhenFirstShown) {
    window.show();
    QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Zitra"));
    // All 17 top-level menus of the design; taking one away by rights gives 16 in a later test.
    EXPECT_EQ(root->childCount(), 17);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zitra"));
}

TEST_F(NavigationWindowTest, rolesOfTheTreeRefuseWithYetkinizYok) {
    window.rebuildTree(designVisibility());
    struct Case {
        const char* role;
        bool opens;
    };
    // Roles are compared exactly: capital A opens the report, lower-case a is refused like N.
    for (const Case& c : {Case{"A", true}, Case{"S", true}, Case{"N", false}, Case{"a", false}}) {
        SCOPED_TRACE(c.role);
        // The window and context are shared by the cases, so the counter and the recorded messages
        // start again for each role.
        reportsOpened = 0;
        run.prompter.clearRecorded();
        run.context.sirketBilgileri().YETKI = QString::fromLatin1(c.role);
        select("Ödeme Raporu");
        zitra::testing::pressKey(window.tree(), Qt::Key_Return);
        EXPECT_EQ(reportsOpened, c.opens ? 1 : 0);
        EXPECT_EQ(run.prompter.messageTexts(), c.opens ? QStringList() : QStringList{kNoRightMessage});
    }
}

TEST_F(NavigationWindowTest, enterOnAGroupOpensOrClosesIt) {
    window.rebuildTree(designVisibility());
    QTreeWidgetItem* group = select("Kasa Yönetimi");
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->isExpanded());
    // Return opens the group and the keypad's Enter closes it again, so both keys are covered as
    // well as both directions.
    zitra::testing::pressKey(window.tree(), Qt::Key_Return);
    EXPECT_TRUE(group->isExpanded());
    zitra::testing::pressKey(window.tree(), Qt::Key_Enter);
    EXPECT_FALSE(group->isExpanded());
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

TEST_F(NavigationWindowTest, commandsWithoutTheirWindowShowDisabled) {
    window.rebuildTree(designVisibility());
    // Enabled because SetUp registered the form behind it; the cash item has no registered form in
    // this fixture.
    EXPECT_FALSE(select("Ödeme Raporu")->isDisabled());
    QTreeWidgetItem* cash = findItem(window.tree()->topLevelItem(0), QStringLiteral("Kasa Tanımı"));
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->isDisabled());
}

TEST_F(NavigationWindowTest, aUserWithoutRaporlarDoesNotSeeIt) {
    RightsRows rows;
    for (int index : topLevelCommands())
        rows.push_back({menuCommands()[index].name, menuCommands()[index].name == "Rapor1" ? 1 : 2});
    window.rebuildTree(applyRights(rows));
    QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    EXPECT_EQ(root->childCount(), 16);
    for (int i = 0; i < root->childCount(); ++i)
        EXPECT_NE(root->child(i)->text(0), QStringLiteral("Raporlar"));
    EXPECT_EQ(findItem(root, QStringLiteral("Ödeme Raporu")), nullptr);
    // After a rebuild the selection sits on the root, so no item of the former tree stays current.
    EXPECT_EQ(window.tree()->currentItem(), root);
}

TEST_F(NavigationWindowTest, aNodeWithoutMenuItemSitsUnderItsParentAndOpensItsWindow) {
    const QString caption = QStringLiteral("Stok Maliyetlendirme LIFO-FIFO-OBF");
    window.rebuildTree(designVisibility());
    QTreeWidgetItem* node = select("Stok Maliyetlendirme LIFO-FIFO-OBF");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->text(0), QStringLiteral("Stok Maliyetlendirme"));
    EXPECT_TRUE(node->isDisabled());  // its window is not registered yet

    // Set by the form's factory, so a non-null value after Return proves that the node opened this
    // form.
    std::unique_ptr<QWidget> opened;
    run.context.forms().registerForm(QStringLiteral("TStokMaliyetlendirmeLifoFifoObf"),
                                     [&opened](session::FormContext&) {
                                         opened = std::make_unique<QWidget>();
                                         return opened.get();
                                     });
    // Registering the form does not change the existing nodes; the tree has to be built again for
    // the node to become enabled. The old item pointer is then looked up anew, since rebuilding
    // replaces the items.
    window.rebuildTree(designVisibility());
    node = select("Stok Maliyetlendirme LIFO-FIFO-OBF");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isDisabled());
    zitra::testing::pressKey(window.tree(), Qt::Key_Return);
    EXPECT_TRUE(opened);

    // Without its parent in the menu the node is gone too.
    MenuVisibility hidden = designVisibility();
    // Hides the parent's menu item at its index in the visibility list. The node has no flag of
    // its own and depends on this one.
    hidden[size_t(commandIndex(QStringLiteral("MalzemeMaliyetlendirme1")))] = false;
    window.rebuildTree(hidden);
    EXPECT_EQ(findItem(window.tree()->topLevelItem(0), caption), nullptr);
}

TEST_F(NavigationWindowTest, remindersRunFromTheirTimers) {
    int duePapers = 0, stock = 0, salary = 0;
    registerReminders([&](session::FormContext&, const Tagac&) {
        // Each hook counts its call and returns false, because a freshly raised count is never
        // below zero. False means that the timer need not go on.
        return ReminderHooks{[&] { return ++duePapers < 0; }, [&] { return ++stock < 0; },
                             [&] { return ++salary < 0; }};
    });
    Tagac withReminders(run.context);
    // Clears the global registration right after construction. The window keeps the hooks it has
    // taken, while windows built later get none that refer to this test's local counters.
    registerReminders({});
    EXPECT_TRUE(withReminders.duePapersTimer()->isActive());
    // The due papers timer runs from construction on, the salary timer only once the window has
    // been shown.
    EXPECT_FALSE(withReminders.salaryTimer()->isActive());
    withReminders.show();
    EXPECT_TRUE(withReminders.salaryTimer()->isActive());
    EXPECT_EQ(withReminders.salaryTimer()->interval(), 2000);
    EXPECT_EQ(withReminders.criticalStockTimer()->interval(), 4000);
    // Emits timeout directly instead of waiting out the intervals of 2000 and 4000 ms; with a
    // direct connection the hooks have run when the call returns.
    for (QTimer* timer :
         {withReminders.duePapersTimer(), withReminders.criticalStockTimer(), withReminders.salaryTimer()})
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(std::tie(duePapers, stock, salary), std::make_tuple(1, 1, 1));
}

TEST_F(NavigationWindowTest, aReminderSwitchedOffKeepsItsTimerTicking) {
    registerReminders([&](session::FormContext&, const Tagac&) {
        // True asks for another tick, false ends the ticking: here due papers goes on and the
        // other two stop.
        return ReminderHooks{[] { return true; }, [] { return false; }, [] { return false; }};
    });
    Tagac window(run.context);
    registerReminders({});
    window.show();
    for (QTimer* timer : {window.duePapersTimer(), window.criticalStockTimer()}) {
        // Stopped first, so that a timer found active afterwards can only have been started again
        // by its handler.
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
    EXPECT_TRUE(window.duePapersTimer()->isActive());
    EXPECT_FALSE(window.criticalStockTimer()->isActive());
}

TEST_F(NavigationWindowTest, inTheFrameItCannotBeClosedMinimisedOrRestored) {
    QMdiArea frame;
    frame.resize(800, 600);
    auto* agac = new Tagac(run.context);
    // Turns null if closing deletes the window, which a raw pointer could not show. The timer is
    // watched in the same way.
    QPointer<Tagac> alive(agac);
    QPointer<QTimer> timer(agac->duePapersTimer());
    PinnedSubWindow* sub = addPinnedSubWindow(frame, agac);
    frame.show();
    EXPECT_TRUE(sub->isMaximized());
    const Qt::WindowFlags flags = sub->windowFlags();
    for (Qt::WindowType icon : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(icon)) << icon;
    EXPECT_EQ(sub->systemMenu(), nullptr);

    EXPECT_FALSE(sub->close());
    frame.closeAllSubWindows();
    // Carries out pending deleteLater() calls. Without this a window marked for deletion would
    // still look alive in the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(timer);
    EXPECT_TRUE(agac->isVisible());
    EXPECT_EQ(frame.subWindowList().size(), 1);

    for (auto restore : {&QWidget::showNormal, &QWidget::showMinimized}) {
        (sub->*restore)();
        // The maximised state may come back only through the event loop, hence the wait of up to a
        // second instead of an immediate check.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sub->isMaximized(); }, 1000));
    }
    // Covers a window restored while it is not the active one: it has to be maximised again once
    // it is activated.
    frame.setActiveSubWindow(nullptr);
    sub->showNormal();
    frame.setActiveSubWindow(sub);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sub->isMaximized(); }, 1000));
}

TEST_F(NavigationWindowTest, theUserMenuRightsAreThoseTheTreeWasLastBuiltWith) {
    window.show();  // built from the designed menu: no rights given yet
    // Showing the window builds the designed tree but leaves the rights empty, which keeps "never
    // applied" distinct from a list that was applied.
    EXPECT_TRUE(window.menuRights().empty());
    RightsRows rows = {{QStringLiteral("Rapor1"), 2}};
    window.rebuildTree(applyRights(rows));
    EXPECT_EQ(window.menuRights(), applyRights(rows));
}

}  // namespace
}  // namespace zitra::shell
