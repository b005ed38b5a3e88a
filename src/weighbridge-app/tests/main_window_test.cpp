/*
 * Checks the main window's menus, buttons, status bar and close question without the real weighing
 * windows. Most tests build it with createMainWindow over a fresh context; one registers small
 * counting windows first, another the program's real forms, and then they press buttons or trigger
 * menu items found by object name. Requests go from the button or menu item to the context's form
 * registry, so what was registered before the window is built decides what a test can open.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "testing/test_context.h"
#include "weighbridge-app/main_window.h"
#include "weighbridge-app/weighbridge_forms.h"

using namespace zitra::weighbridge;

namespace {

// Menu items carry the class name of the form they open as their object name. Gives null if there
// is none.
QAction* menuItem(QMainWindow& window, const QString& objectName) {
    return window.findChild<QAction*>(objectName);
}

// Registers a plain widget under a form's name and counts how often it is made. The counter is
// held by reference, so it must live as long as the form can still be requested.
void registerProbe(zitra::session::FormContext& context, const char* className, int& made) {
    context.forms().registerForm(QString::fromLatin1(className), [&made](zitra::session::FormContext&) {
        ++made;
        return new QWidget;
    });
}

}  // namespace

TEST(WeighbridgeMainWindow, theStockAndSalesMenusAreHidden) {
    zitra::testing::TestContext run;
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    QStringList visible;
    for (QAction* action : window->menuBar()->actions())
        if (action->isVisible())
            visible << action->text();
    EXPECT_EQ(visible, (QStringList{"Tanımlar", "Tartım İşlemleri", "Diğer İşlemler", "Ayarlar"}));
    // The hidden menus are still built: an item of the stock menu can be found although the menu
    // isn't shown.
    ASSERT_NE(menuItem(*window, forms::kStockEntryVoucher), nullptr);
}

TEST(WeighbridgeMainWindow, aWeighingWindowIsMadeOnceAndADefinitionWindowAtEveryRequest) {
    zitra::testing::TestContext run;
    int entries = 0;
    int regions = 0;
    registerProbe(run.context, forms::kEntryTicket, entries);
    registerProbe(run.context, forms::kRegions, regions);
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    auto* entryButton = window->findChild<QPushButton*>("entryButton");
    ASSERT_TRUE(entryButton->isEnabled());
    entryButton->click();
    QWidget* first = run.context.forms().latest(forms::kEntryTicket);
    // Closing only hides the weighing window. The menu item then brings the same object back, so
    // entries stays 1, while two requests for the regions window make two.
    first->close();
    menuItem(*window, forms::kEntryTicket)->trigger();
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(first->isVisible());
    menuItem(*window, forms::kRegions)->trigger();
    menuItem(*window, forms::kRegions)->trigger();
    EXPECT_EQ(regions, 2);
    // Just the entry and regions forms are registered here; the entry button is enabled and the
    // exit button is not.
    EXPECT_FALSE(window->findChild<QPushButton*>("exitButton")->isEnabled());
    delete first;
}

TEST(WeighbridgeMainWindow, declaringTheCloseQuestionLeavesTheWindowOpen) {
    zitra::testing::TestContext run;
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    window->show();
    // Set before the click, because the question is asked and answered while the click is handled.
    run.prompter.expectQuestion("UYGULAMINIZ KAPATILACAK ONAYLIYORMUZ ? ", zitra::session::Answer::No);
    window->findChild<QPushButton*>("closeButton")->click();
    EXPECT_TRUE(window->isVisible());
}

// The second argument of createMainWindow says whether there is a connection. Both windows share
// one context, so it alone makes the difference in panel1.
TEST(WeighbridgeMainWindow, theStatusBarShowsTheClockAndTheSupplierOnlyWhenConnected) {
    zitra::testing::TestContext run;
    std::unique_ptr<QMainWindow> connected(createMainWindow(run.context, true));
    std::unique_ptr<QMainWindow> offline(createMainWindow(run.context, false));
    EXPECT_TRUE(connected->findChild<QLabel*>("panel2")->text().startsWith("Tarih ve Saat : "));
    EXPECT_FALSE(connected->findChild<QLabel*>("panel1")->text().isEmpty());
    EXPECT_TRUE(offline->findChild<QLabel*>("panel1")->text().isEmpty());
}

TEST(WeighbridgeMainWindow, theWindowOpensWideEnoughForTheWholeClock) {
    zitra::testing::TestContext run;
    // A fixed time makes the clock's text known, so that the width below is measured for a full
    // date and time.
    run.clock.setNow(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59)));
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* clock = window->findChild<QLabel*>("panel2");
    ASSERT_EQ(clock->text(), "Tarih ve Saat : 28.12.2026 23:58:59");
    // Measured with the label's own font, so the check holds whatever font the platform gives it.
    EXPECT_GE(clock->contentsRect().width(), clock->fontMetrics().horizontalAdvance(clock->text()));
    // The panel lies whole inside the window.
    EXPECT_LE(clock->mapTo(window.get(), clock->rect().topRight()).x(), window->width());
}

TEST(WeighbridgeMainWindow, theVouchersAreRegisteredBehindTheHiddenStockMenuAsWindowsKeptBetweenShowings) {
    zitra::testing::TestContext run;
    // The real forms are registered before the window is built; the menu items checked below are
    // enabled then.
    registerWeighbridgeForms(run.context);
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    for (const char* className : {forms::kStockEntryVoucher, forms::kStockExitVoucher}) {
        SCOPED_TRACE(className);
        QAction* item = menuItem(*window, className);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(isSingleInstance(className));
    }
    EXPECT_FALSE(window->findChild<QMenu*>("stockMenu")->menuAction()->isVisible());
}
