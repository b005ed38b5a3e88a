/*
 * Runs the main window with a scripted user at the login and checks what follows: the caption, the
 * menus and navigation tree the rights rows allow, the quick buttons, and the ways a start is
 * refused or the program ends. A test stores its rights rows before it calls startUp(), whose
 * result tells whether the user got in. Prompts are collected by the context's prompter and exit
 * codes by a vector, so nothing waits for a person and both can be compared afterwards. The test
 * for the small screen runs itself again in a child process, because Qt takes its platform and
 * screens when the application object is created.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "calculator/calculator.h"
#include "shell/borcalacak_dialog.h"
#include "shell/exchange_rate_form.h"
#include "shell/firma_listesi.h"
#include "shell/login_state.h"
#include "shell/main_window.h"
#include "shell/menu_api.h"
#include "shell/menu_rows.h"
#include "shell/navigation_window.h"
#include "shell/question_dialogs.h"
#include "shell/single_copy.h"
#include "shell/tests/login_fixture.h"
#include "shell/tests/window_fit.h"
#include "testing/batch_members.h"

namespace zitra::shell::test {
namespace {

// Unlike startedAsAdministrator() of the base, which fails the test when the program ends, this
// fixture records the end, and it leaves the call of startUp() to the test so that refused starts
// can be checked too.
class MainWindowTest : public LoginFixture {
  protected:
    // A window whose login is a user typing `company`, `user` and `password` into the login's widgets.
    std::unique_ptr<Tanaform> window(const QString& company, const QString& user, const QString& password) {
        StartupHooks hooks;
        // Captured by value: the hook outlives this function, since startUp() is called by the
        // test after window() has returned and its parameters may be gone.
        hooks.runLogin = [=](Tgirisf& dialog) {
            // Shown with show() and not exec(): no nested event loop waits, the keys are delivered
            // straight away, and result() stays Rejected unless one of them made the dialog
            // accept.
            dialog.show();
            typeLogin(dialog, company, user, password);
            return dialog.result() == QDialog::Accepted;
        };
        // The hook writes into the fixture, which outlives the windows because they are locals of
        // the test bodies.
        hooks.endProgram = [this](int code) { endedWith.push_back(code); };
        // The second-copy test builds the same path from the same folder to collide with this
        // window's lock, so the two must stay equal.
        hooks.programPath = programFolder.filePath(QStringLiteral("Zitra"));
        auto w = std::make_unique<Tanaform>(run.context, kaynak, hooks);
        w->show();
        return w;
    }
    // "T" picks the test company and "Y" its administrator, who is user 1 in the rights rows the
    // tests write.
    std::unique_ptr<Tanaform> adminWindow() {
        return window(QStringLiteral("T"), QStringLiteral("Y"),
                      QString::fromUtf8(zitra::testing::kAdminPassword));
    }

    QTemporaryDir programFolder;
    // Exit codes in the order they were reported; empty means that the hook has not been called.
    std::vector<int> endedWith;
};

TEST_F(MainWindowTest, aLoggedInUserWithRightsGetsTheCompanyCaptionMenuAndNavigationWindow) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    // ASSERT and not EXPECT, because the menu and the navigation window read below are there only
    // after a start that succeeded.
    ASSERT_TRUE(w->startUp());
    EXPECT_EQ(w->windowTitle(), mainCaptionFor(QString::fromUtf8(zitra::testing::kCompanyName)));
    EXPECT_EQ(w->statusPanel(1)->text(),
              QStringLiteral("Kullanıcı: ") + QString::fromUtf8(zitra::testing::kAdminName));
    ASSERT_NE(w->mainMenu(), nullptr);
    // Hidden menus remain among the bar's actions, so they are filtered out here; comparing the
    // lists then checks the order as well as the names.
    QStringList shownMenus;
    for (QAction* menu : w->mainMenu()->menuWidget()->actions())
        if (menu->isVisible())
            shownMenus << menu->text();
    EXPECT_EQ(shownMenus, kClerkMenus);
    EXPECT_TRUE(w->mainMenu()->action(QStringLiteral("StokTanm1"))->isVisible());
    // DURUM 2 grants and 1 takes away: this item sits in a granted menu but has a row of its own
    // with 1, and that row must win over its menu's 2.
    EXPECT_FALSE(w->mainMenu()->action(QStringLiteral("demeRaporu1"))->isVisible());
    EXPECT_FALSE(w->mainMenu()->action(QStringLiteral("Bankalemleri1"))->isVisible());

    // The tree mirrors the menu: the granted menus, without what was taken away.
    ASSERT_NE(w->navigationWindow(), nullptr);
    // The menus hang under a single root. The children are counted without asking whether they are
    // hidden, so a refused menu must be absent from the tree, not merely invisible.
    QTreeWidgetItem* root = w->navigationWindow()->tree()->topLevelItem(0);
    QStringList treeMenus;
    for (int i = 0; i < root->childCount(); ++i) treeMenus << root->child(i)->text(0);
    EXPECT_EQ(treeMenus, kClerkMenus);
    EXPECT_EQ(w->navigationWindow()->menuRights(), w->mainMenu()->visibility());
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_TRUE(endedWith.empty());
}

TEST_F(MainWindowTest, itOpensMaximisedWithTheNavigationWindowPinnedInside) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    // Checked before startUp(): the window is already maximised when it is first shown, ahead of
    // the login.
    EXPECT_TRUE(w->isMaximized());
    ASSERT_TRUE(w->startUp());
    // The cast gives null if the navigation window is not directly inside an MDI frame, and the
    // checks below need that frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->navigationWindow()->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    // close() returns false when the frame refuses the close event, which is what pins the window.
    EXPECT_FALSE(frame->close());
    // A frame that had closed after all might only be scheduled for deletion, and no event loop
    // runs here to carry that out. Flushing such deletions now makes the next lines look at what
    // really survives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(w->navigationWindow()->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(w->navigationWindow()->duePapersTimer()->isActive());
}

// On a screen of 1024 x 768 with nothing to maximise it (run as a child on such an offscreen screen), the
// main window is the screen's width of its own and its menu rows show every menu the user has.
TEST_F(MainWindowTest, onAScreenOf1024By768ItIsAsWideAsTheScreenWithEveryMenuShown) {
    // This body serves two processes. The parent has no such variable, skips the block and starts
    // the child at the end; the child finds it set, does the real checks and returns.
    if (qEnvironmentVariableIsSet("ZITRA_SCREEN_CHILD")) {
        // Every top-level menu granted.
        for (int index : topLevelCommands())
            zitra::testing::testDatabase().exec(
                QStringLiteral(
                    "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES (?, 1, ?, 2, 1)"),
                {QString::fromUtf8(zitra::testing::kCompany), menuCommands()[index].name});
        auto w = adminWindow();
        ASSERT_TRUE(w->startUp());
        QCoreApplication::processEvents();
        // Proves that the screen description was taken up; on another screen the widths and the
        // wrapping below would say nothing.
        ASSERT_EQ(w->screen()->availableGeometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(w->normalGeometry().width(), 1024);
        EXPECT_EQ(w->frameGeometry().width(), 1024);
        auto* rows = qobject_cast<MenuRows*>(w->mainMenu()->menuWidget());
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->width(), w->width());
        // One row of 1024 pixels cannot hold the menus: they wrap to the rows below, each shown whole inside
        // the window, none behind a bar's extension button, each row under the one before.
        const QList<QMenuBar*> bars = rows->rows();
        // The key checks further down cross from bars[0] to bars[1], so they depend on the menus
        // having wrapped at least once.
        EXPECT_GE(bars.size(), 2);
        int shown = 0;
        int rowBottom = 0;
        QStringList order;
        for (QMenuBar* bar : bars) {
            EXPECT_TRUE(bar->isVisible());
            // Bars and menus have coordinates of their own, so both are mapped into the window
            // before they are compared.
            const QRect barPlace(bar->mapTo(w.get(), QPoint(0, 0)), bar->size());
            EXPECT_GE(barPlace.top(), rowBottom);
            // QRect::bottom() is the last pixel inside: a row with top 0 and height 22 has bottom
            // 21, so the next row may start at 22 without overlapping.
            rowBottom = barPlace.bottom() + 1;
            for (QAction* menu : bar->actions()) {
                if (!menu->isVisible())
                    continue;
                ++shown;
                order << menu->text();
                // The rectangle is in the bar's coordinates and empty for a menu that was not laid
                // out. The menu has to lie within its bar and also within the window, as a bar
                // could itself reach past the window's edge.
                const QRect place = bar->actionGeometry(menu);
                EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
                EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
                EXPECT_TRUE(w->rect().contains(QRect(bar->mapTo(w.get(), place.topLeft()), place.size())))
                    << menu->text().toStdString();
            }
            // The name Qt gives to the button that collects menus for which a bar has no room. It
            // may be missing or hidden, but not visible.
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
            EXPECT_FALSE(more != nullptr && more->isVisible());
        }
        EXPECT_EQ(shown, int(topLevelCommands().size()));
        QStringList declared;
        for (int index : topLevelCommands()) declared << menuCommands()[index].caption;
        // Read row by row from the top, the menus keep their declared order, so wrapping neither
        // drops, repeats nor moves one.
        EXPECT_EQ(order, declared);
        // The window's work area starts under the last row.
        EXPECT_GE(w->centralWidget()->mapTo(w.get(), QPoint(0, 0)).y(), rowBottom);

        // A click on the last menu opens it; Right on the last menu of a row goes on to the next row's first
        // and Left comes back. Keys go to the open menu, or to the bar when none is open.
        const auto key = [](QWidget* target, Qt::Key pressed) {
            // Sent straight to the given widget, past focus and popup handling, so the caller must
            // name the widget that would hold the keys at that moment.
            QKeyEvent press(QEvent::KeyPress, pressed, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
        };
        // Brings the rows back to rest between the steps. An open menu takes the first Escape and
        // may leave its caption highlighted; the second Escape, sent to the bar, clears that. A
        // highlight left over would change where the next key starts from.
        const auto closeMenus = [&] {
            for (QMenuBar* bar : bars) {
                if (QAction* open = bar->activeAction(); open && open->menu()->isVisible())
                    key(open->menu(), Qt::Key_Escape);
                if (bar->activeAction())
                    key(bar, Qt::Key_Escape);
                EXPECT_EQ(bar->activeAction(), nullptr);
            }
            QCoreApplication::processEvents();
        };
        QMenuBar* last = bars.back();
        QAction* lastMenu = last->actions().back();
        QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, last->actionGeometry(lastMenu).center());
        ASSERT_NE(lastMenu->menu(), nullptr);
        EXPECT_TRUE(lastMenu->menu()->isVisible());
        closeMenus();

        QMenuBar* first = bars.front();
        QAction* endOfFirstRow = first->actions().back();
        // On a menu bar this also opens the action's menu, as the next line confirms, so the arrow
        // key goes to that menu and not to the bar.
        first->setActiveAction(endOfFirstRow);
        ASSERT_TRUE(endOfFirstRow->menu()->isVisible());
        key(endOfFirstRow->menu(), Qt::Key_Right);
        QAction* startOfSecondRow = bars[1]->actions().front();
        EXPECT_FALSE(endOfFirstRow->menu()->isVisible());
        EXPECT_EQ(bars[1]->activeAction(), startOfSecondRow);
        EXPECT_TRUE(startOfSecondRow->menu()->isVisible());
        key(startOfSecondRow->menu(), Qt::Key_Left);
        EXPECT_FALSE(startOfSecondRow->menu()->isVisible());
        EXPECT_EQ(first->activeAction(), endOfFirstRow);
        EXPECT_TRUE(endOfFirstRow->menu()->isVisible());
        closeMenus();
        // Within a row the bar's own keys: Right on the first row's first menu opens its second.
        first->setActiveAction(first->actions().front());
        key(first->actions().front()->menu(), Qt::Key_Right);
        EXPECT_EQ(first->activeAction(), first->actions().at(1));
        EXPECT_TRUE(first->actions().at(1)->menu()->isVisible());
        closeMenus();

        // Alt wakes the first row alone, at its first menu; Left from there goes round to the last row's
        // last menu and only highlights it, as within a row; Down opens it.
        QApplication::setActiveWindow(w.get());
        // Alt reaches the menu rows only in an active window, so the test stops here if the window
        // does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Alt pressed and released with no other key between is what wakes a menu bar; with a key
        // between, it would be a shortcut.
        QTest::keyPress(w.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w.get(), Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::processEvents();
        // The rows are separate menu bars in one window and each could answer Alt by itself, so
        // the awake ones are collected from all of them and exactly one is expected.
        QStringList awake;
        for (QMenuBar* bar : bars)
            if (bar->activeAction())
                awake << bar->activeAction()->text();
        EXPECT_EQ(awake, QStringList{first->actions().front()->text()});
        // The caption the keys stand on is drawn highlighted, the others not.
        const auto drawnHighlighted = [](QMenuBar* bar, QAction* menu) {
            // The grabbed image is in device pixels while the geometry is in logical ones, hence
            // the scaling below: at a ratio of 2, x = 10 is read at pixel 20.
            const QImage drawn = bar->grab().toImage();
            const QRect place = bar->actionGeometry(menu);
            const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
            int lit = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    lit += drawn.pixel(x * drawn.width() / bar->width(),
                                       y * drawn.height() / bar->height()) == highlight;
            // A quarter of the area in the exact highlight colour is enough, since the text and
            // its smoothed edges cover the rest: a caption of 60 by 20 is 1200 pixels and needs
            // 300.
            return lit * 4 >= place.width() * place.height();
        };
        EXPECT_TRUE(drawnHighlighted(first, first->actions().front()));
        EXPECT_FALSE(drawnHighlighted(first, first->actions().at(1)));
        // The key goes to the bar, as Alt highlights a caption without opening a menu.
        key(first, Qt::Key_Left);
        EXPECT_EQ(last->activeAction(), lastMenu);
        EXPECT_FALSE(lastMenu->menu()->isVisible());
        EXPECT_TRUE(drawnHighlighted(last, lastMenu));
        EXPECT_FALSE(drawnHighlighted(first, first->actions().front()));
        key(last, Qt::Key_Down);
        EXPECT_TRUE(lastMenu->menu()->isVisible());
        closeMenus();

        // Alt and Right along the first row, on across into the second: every step only highlights, on both
        // rows alike; Down opens the highlighted menu at its first entry that can be chosen.
        QTest::keyPress(w.get(), Qt::Key_Alt, Qt::AltModifier);
        // closeMenus() has cleared the highlight, so Alt starts again at the first menu of the
        // first row.
        QTest::keyRelease(w.get(), Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::processEvents();
        const int firstRowMenus = int(first->actions().size());
        // With 9 menus in the first row, 8 steps reach its last, the 9th crosses to the second
        // row's first and the 10th ends on its second, the one checked after the loop.
        for (int step = 1; step <= firstRowMenus + 1; ++step) {
            // The highlight changes bars during the loop, so the bar that receives the key is
            // looked up again at every step.
            QMenuBar* awakeBar = first->activeAction() ? first : bars[1];
            key(awakeBar, Qt::Key_Right);
            for (QMenuBar* bar : bars) {
                if (QAction* active = bar->activeAction()) {
                    EXPECT_FALSE(active->menu()->isVisible()) << "step " << step;
                }
            }
        }
        QAction* secondOfSecondRow = bars[1]->actions().at(1);
        ASSERT_EQ(bars[1]->activeAction(), secondOfSecondRow);
        EXPECT_EQ(first->activeAction(), nullptr);
        key(bars[1], Qt::Key_Down);
        QMenu* opened = secondOfSecondRow->menu();
        ASSERT_TRUE(opened->isVisible());
        // Separators and hidden or disabled entries cannot be chosen. If the menu had no other
        // entries this would stay null, and no active entry would be expected.
        QAction* firstEntry = nullptr;
        for (QAction* entry : opened->actions())
            if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled() && !firstEntry)
                firstEntry = entry;
        EXPECT_EQ(opened->activeAction(), firstEntry);
        closeMenus();
        // Keeps the child from going on to start a child of its own.
        return;
    }
    // Must live until the child has finished, because the child reads the screen description from
    // this folder and the destructor removes it.
    QTemporaryDir dir;
    QFile screens(dir.filePath(QStringLiteral("screen.json")));
    ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes out what is still buffered; otherwise the child could read an incomplete
    // file.
    screens.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZITRA_SCREEN_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + screens.fileName());
    child.setProcessEnvironment(environment);
    // The child's error output is joined to its normal output, so a failure inside it can be read
    // in the parent's message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        zitra::testing::programPath(),
        {QStringLiteral(
            "--gtest_filter=MainWindowTest.onAScreenOf1024By768ItIsAsWideAsTheScreenWithEveryMenuShown")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not enough: a filter that matches no test also ends with 0, for
    // instance after this test is renamed and the filter text is not.
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST_F(MainWindowTest, theCalculatorButtonOpensTheCalculator) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    auto* button = zitra::testing::widget<QPushButton>(w.get(), QStringLiteral("dxButton34"));
    EXPECT_TRUE(button->isEnabled());
    zitra::testing::click(button);
    // Found as a descendant of the main window, yet isWindow() holds: the main window owns it, but
    // it is a window of its own and not a part of the main one.
    auto* calculator = w->findChild<QWidget*>(QStringLiteral("HesapMakinasi"));
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_TRUE(calculator->isWindow());
    EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Hesap Makinası"));
}

// Needs no window or login: both names are process-wide settings of Qt, and the display name shown
// to users differs from the internal application name.
TEST(MainProgram, isTitledDorvantekKorundal2) {
    nameMainProgram();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Dorvantek Korundal 2"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zitra"));
}

TEST_F(MainWindowTest, itsWindowsFitALaptopScreenWithTheirButtons) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    expectFitsALaptop(w.get());
    // The windows are made without a parent, so this vector owns them; declared after the main
    // window, it destroys them before it.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new Tgirisf(run.context, kaynak));
    windows.emplace_back(new Tkapat(run.context.session()));
    windows.emplace_back(new Tfrmdialog);
    windows.emplace_back(new Tborcalacak(zitra::testing::testDatabase()));
    windows.emplace_back(new Tfirma_listesi(kaynak.lookup(QStringLiteral("SIRKETT"))));
    windows.emplace_back(new ExchangeRateForm(run.context));
    windows.emplace_back(calculator::createCalculator(nullptr));
    for (const auto& window : windows) expectFitsALaptop(window.get());
}

TEST_F(MainWindowTest, quickButtonsFollowExactlyEvet) {
    struct Case {
        const char* flag;
        bool shown;
    };
    // The flag is compared exactly: "EVET" shows the buttons, while the same word in other letter
    // cases, "HAYIR" and an empty text do not.
    for (const Case& c : {Case{"EVET", true}, Case{"evet", false}, Case{"Evet", false}, Case{"HAYIR", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.flag);
        // Removes the previous round's user, so that the login's "S" and code 7 lead to the row
        // with this round's flag.
        zitra::testing::testDatabase().exec(QStringLiteral("DELETE FROM user WHERE KODU = '7'"));
        addUser(QString::fromUtf8(zitra::testing::kCompany), QStringLiteral("7"), QStringLiteral("Satışçı"),
                {}, QString::fromUtf8(c.flag));
        grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 7);
        auto w = window(QStringLiteral("T"), QStringLiteral("S"), QString());
        ASSERT_TRUE(w->startUp());
        // isVisibleTo() asks whether the button would show within the window, so the result
        // depends on the buttons and their containers and not on the window's own state.
        for (const char* name : {"alis", "alis1", "alisfisi"})
            EXPECT_EQ(
                zitra::testing::widget<QPushButton>(w.get(), QString::fromUtf8(name))->isVisibleTo(w.get()),
                c.shown)
                << name;
        // A right the user does not have stays hidden; the exit button is always there.
        EXPECT_FALSE(
            zitra::testing::widget<QPushButton>(w.get(), QStringLiteral("cari"))->isVisibleTo(w.get()));
        EXPECT_TRUE(
            zitra::testing::widget<QPushButton>(w.get(), QStringLiteral("dxButton1"))->isVisibleTo(w.get()));
        // Each round grants the clerk's rights afresh; without this the rows of earlier rounds
        // would pile up for user 7.
        zitra::testing::testDatabase().exec(QStringLiteral("DELETE FROM yet"));
    }
}

TEST_F(MainWindowTest, aUserCodeThatIsNotAWholeNumberEndsTheProgramAfterTheLogin) {
    addUser(QString::fromUtf8(zitra::testing::kCompany), QStringLiteral("abc"), QStringLiteral("Harfli"), {});
    auto w = window(QStringLiteral("T"), QStringLiteral("H"), QString());
    EXPECT_FALSE(w->startUp());
    // The code is already stored although the start failed: the login itself accepts "abc", and
    // the refusal comes after it.
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QStringLiteral("abc"));
    EXPECT_EQ(w->navigationWindow(), nullptr);
    // This refusal is silent, unlike the one for missing rights.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(MainWindowTest, aUserWithoutRightsRowsInTheCompanyIsToldAndTheProgramEnds) {
    grantClerkRights(kSecondCompany, 1);  // rights elsewhere do not count
    auto w = adminWindow();
    EXPECT_FALSE(w->startUp());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kNoRightsMessage});
    // The rights are checked before the menu is built, so a refused user has no menu at all.
    EXPECT_EQ(w->mainMenu(), nullptr);
}

TEST_F(MainWindowTest, leavingTheLoginEndsTheProgram) {
    StartupHooks hooks;
    hooks.runLogin = [](Tgirisf& dialog) {
        dialog.show();
        // Escape rejects a QDialog, so the hook returns false as it would when a user leaves the
        // login.
        zitra::testing::pressKey(&dialog, Qt::Key_Escape);
        return dialog.result() == QDialog::Accepted;
    };
    Tanaform w(run.context, kaynak, hooks);
    EXPECT_FALSE(w.startUp());
    // The caption still has no company in it, since nobody chose one.
    EXPECT_EQ(w.windowTitle(), kMainCaption);
}

TEST_F(MainWindowTest, aSecondCopyOfTheSameProgramFileIsRefusedAfterItsLogin) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    // Stands in for a running first copy by holding the lock for the path that window() gives to
    // the main window.
    SingleCopyLock firstCopy(programFolder.filePath(QStringLiteral("Zitra")));
    ASSERT_TRUE(firstCopy.tryAcquire());
    auto w = adminWindow();
    EXPECT_FALSE(w->startUp());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kSecondCopyMessage});
    // The user code is set, which shows the order: the login is completed first and the lock is
    // tried afterwards.
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QString::fromUtf8(zitra::testing::kAdminCode));
}

TEST(SingleCopy, onlyTheSameProgramFileIsLockedOut) {
    QTemporaryDir one;
    QTemporaryDir other;
    const QString program = one.filePath(QStringLiteral("Zitra"));
    {
        // The inner block ends the first lock's life, which is how a copy that has finished is
        // played here.
        SingleCopyLock first(program);
        ASSERT_TRUE(first.tryAcquire());
        // The lock also holds between two objects in one process, not just between processes; the
        // tests depend on that.
        EXPECT_FALSE(SingleCopyLock(program).tryAcquire());
        EXPECT_TRUE(SingleCopyLock(other.filePath(QStringLiteral("Zitra"))).tryAcquire());
    }
    EXPECT_TRUE(SingleCopyLock(program).tryAcquire());  // the first copy has ended
}

TEST_F(MainWindowTest, theCloseRequestEndsTheProgramOnlyOnYes) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    // No has to come first: after Yes the window is closed and could not be asked again.
    for (auto answer : {session::Answer::No, session::Answer::Yes}) {
        run.prompter.expectQuestion(QStringLiteral("UYGULAMANIZ KAPATILACAK EMİNMİSİNİZ  ?"), answer);
        w->close();
    }
    ASSERT_EQ(run.prompter.questions().size(), 2);
    EXPECT_EQ(run.prompter.questions().front().title, QStringLiteral("DİKKAT PROGRAM KAPANACAK"));
    // A single code after two requests: No added nothing, and Yes ended the program once.
    EXPECT_EQ(endedWith, std::vector<int>{0});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, theExitConfirmationEndsTheProgramOnlyOnEvet) {
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    // The same dialog object is used for the three openings below; it is hidden and shown again,
    // not created anew.
    Tkapat* kapat = w->exitConfirmation();

    zitra::testing::click(w.get(), QStringLiteral("dxButton1"));
    ASSERT_TRUE(kapat->isVisible());
    // While the dialog is open and unanswered the shared result is already Vazgec, so an earlier
    // answer cannot count as this one.
    EXPECT_EQ(run.context.session().DialogResult, session::DialogChoice::Vazgec);
    zitra::testing::click(kapat, QStringLiteral("Hayir"));
    EXPECT_FALSE(kapat->isVisible());
    EXPECT_TRUE(endedWith.empty());

    zitra::testing::pressKey(w.get(), Qt::Key_Escape);  // "Kapat" is the window's cancel button
    ASSERT_TRUE(kapat->isVisible());
    // F3 leaves the program running, as the Hayir button does; F2 further down is the key that
    // ends it.
    zitra::testing::pressKey(kapat, Qt::Key_F3);
    EXPECT_TRUE(endedWith.empty());

    zitra::testing::click(w.get(), QStringLiteral("dxButton1"));
    zitra::testing::pressKey(kapat, Qt::Key_F2);
    EXPECT_EQ(endedWith, std::vector<int>{0});
}

TEST_F(MainWindowTest, theCompanysLookupsAreReopenedAtStartUp) {
    // One depot per company with the same code 1, so the code cannot tell them apart and only the
    // company can.
    zitra::testing::clearTables({"ambar"});
    for (const QString& company : {QString::fromUtf8(zitra::testing::kCompany), kSecondCompany})
        zitra::testing::testDatabase().exec(
            QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, ?)"), {company, company});
    grantClerkRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    db::QueryModel* depot = kaynak.model(QStringLiteral("DepoT"));
    // Two depots are stored, so a single row means that the lookup was limited to the company
    // chosen at the login.
    ASSERT_EQ(depot->rowCount(), 1);
    EXPECT_EQ(depot->record(0).value(QStringLiteral("SIRKOD")).toString(),
              QString::fromUtf8(zitra::testing::kCompany));
}

}  // namespace
}  // namespace zitra::shell::test
