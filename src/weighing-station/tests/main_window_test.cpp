/*
 * Drives the station's main window through its start, its login and the windows it opens. The
 * fixture builds the window with a login hook; startUp() runs that hook with the login dialog,
 * which the test's lambda then operates and judges. The lambda returns whether the login was
 * accepted, and a refused login makes startUp() return false. Tests about navigation and closing
 * do not call startUp() and work on the shown window alone.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include "shell/single_copy.h"
#include "shell/tests/login_fixture.h"
#include "weighing-station/main_window.h"
#include "weighing-station/pallet_lists.h"
#include "weighing-station/station_forms.h"

namespace zitra::station::test {
namespace {

using shell::Tgirisf;

const QString kWrongPassword = QStringLiteral("Yanlış Şifre Girdiniz Lütfen  Tekrar Deneyiniz..!");

class StationStart : public shell::test::LoginFixture {
  protected:
    // Shows the window but leaves startUp() to the test. The program path lies in the test's own
    // temporary folder, because the single-copy lock is taken on that path and a station already
    // running must not get in the way.
    std::unique_ptr<Tanamenu> window(std::function<bool(Tgirisf&)> login) {
        StationHooks hooks;
        hooks.runLogin = std::move(login);
        hooks.programPath = programFolder.filePath(QStringLiteral("Dorva_Rizuv"));
        auto w = std::make_unique<Tanamenu>(run.context, kaynak, hooks);
        w->show();
        return w;
    }
    QTemporaryDir programFolder;
};

TEST_F(StationStart, theRightPasswordLogsInWithTheStationsOwnLoginState) {
    QString caption;
    // Both flags start at the value that fails, so a login hook that is never run cannot pass the
    // test.
    bool loginButtonShown = true;
    bool exitShown = false;
    auto w = window([&](Tgirisf& dialog) {
        // A child of a hidden dialog is never visible, so the dialog must be shown before the
        // visibility of its parts says anything.
        dialog.show();
        caption = dialog.windowTitle();
        loginButtonShown = zitra::testing::widget<QPushButton>(&dialog, "dxButton7")->isVisible() ||
                           zitra::testing::widget<QLabel>(&dialog, "Label16")->isVisible();
        exitShown = zitra::testing::widget<QPushButton>(&dialog, "BitBtn1")->width() > 0;
        typeLogin(dialog, "T", "Y", QString::fromUtf8(zitra::testing::kAdminPassword));
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(w->startUp());
    EXPECT_EQ(caption, "Dorvantek  Kullanıcı Giriş");
    EXPECT_FALSE(loginButtonShown);
    EXPECT_TRUE(exitShown);
    const session::TSirketBilgileri& login = run.context.sirketBilgileri();
    EXPECT_EQ(login.SIRKOD, QString::fromUtf8(zitra::testing::kCompany));
    EXPECT_EQ(login.UserCode, QString::fromUtf8(zitra::testing::kAdminCode));
    EXPECT_EQ(login.UserName, QString::fromUtf8(zitra::testing::kAdminName));
    // The main program's share of the login state stays untouched.
    EXPECT_TRUE(login.YETKI.isEmpty());
    EXPECT_TRUE(login.WorkDate.isEmpty());
    EXPECT_EQ(w->windowTitle(), "Dorvantek Palet Etiket");
}

TEST_F(StationStart, aWrongPasswordKeepsTheLoginOpenAndEscEndsTheProgram) {
    bool stillOpen = false;
    auto w = window([&](Tgirisf& dialog) {
        dialog.show();
        typeLogin(dialog, "T", "Y", "yanlis");
        // Read before Esc, which closes the dialog and would hide the difference.
        stillOpen = dialog.isVisible();
        zitra::testing::pressKey(&dialog, Qt::Key_Escape);
        return dialog.result() == QDialog::Accepted;
    });
    EXPECT_FALSE(w->startUp());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kWrongPassword});
    EXPECT_TRUE(run.context.sirketBilgileri().SIRKOD.isEmpty());
}

// Choosing a company fills the user list anew: the second one leaves "Muhasebe" alone, with no
// user of the first left over.
TEST_F(StationStart, anotherCompanyReloadsTheUsers) {
    auto w = window([&](Tgirisf& dialog) {
        dialog.show();
        auto* firlist = zitra::testing::widget<QComboBox>(&dialog, "firlist");
        auto* users = zitra::testing::widget<QComboBox>(&dialog, "DBLookupComboBox1");
        zitra::testing::typeText(firlist, "T");
        zitra::testing::pressKey(firlist, Qt::Key_Return);
        QStringList first;
        for (int i = 0; i < users->count(); ++i) first << users->itemText(i);
        EXPECT_TRUE(first.contains(QString::fromUtf8(zitra::testing::kAdminName)));
        // Letters typed within the keyboard input interval join into one search, so without the
        // pause the list would look for "TB" instead of "B".
        QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new search in the list
        zitra::testing::typeText(firlist, "B");
        zitra::testing::pressKey(firlist, Qt::Key_Return);
        QStringList second;
        for (int i = 0; i < users->count(); ++i) second << users->itemText(i);
        EXPECT_EQ(second, QStringList{"Muhasebe"});
        zitra::testing::typeText(users, "M");
        zitra::testing::pressKey(users, Qt::Key_Return);
        auto* password = zitra::testing::widget<QLineEdit>(&dialog, "Edit3");
        zitra::testing::typeText(password, "bahce");
        zitra::testing::pressKey(password, Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(w->startUp());
    EXPECT_EQ(run.context.sirketBilgileri().SIRKOD, shell::test::kSecondCompany);
    EXPECT_EQ(run.context.sirketBilgileri().UserName, "Muhasebe");
}

TEST_F(StationStart, aSecondCopyIsRefusedBeforeTheLogin) {
    // Plays the running copy by holding the lock under the very path the hook gives the window,
    // until the end of the test.
    shell::SingleCopyLock firstCopy(programFolder.filePath(QStringLiteral("Dorva_Rizuv")));
    ASSERT_TRUE(firstCopy.tryAcquire());
    bool loginShown = false;
    // This login would succeed, so a false from startUp() does not come from the password.
    auto w = window([&](Tgirisf&) {
        loginShown = true;
        return true;
    });
    EXPECT_FALSE(w->startUp());
    EXPECT_FALSE(loginShown);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Sevrim dan birden fazla açamazsınız!"});
}

TEST_F(StationStart, theNavigationPanelsAndTheSingleWindows) {
    int made = 0;
    // A plain widget takes the place of the raw pallet window, and made counts how often the
    // registry asks for a new one.
    run.context.forms().registerForm(forms::kRawPallets, [&made](session::FormContext&) {
        ++made;
        return new QWidget;
    });
    auto w = window([](Tgirisf&) { return true; });
    auto* navigation = zitra::testing::widget<QToolBox>(w.get(), "navigation");
    QStringList panels;
    for (int i = 0; i < navigation->count(); ++i) panels << navigation->itemText(i);
    EXPECT_EQ(panels, (QStringList{" HAZIR MEYVE TARTIM İŞLEMLERİ", "İŞLENMEMİŞ MEYVE İŞLEMLERİ",
                                   "KANTAR GİRİŞ FİŞLERİ"}));
    // Each panel's title shows whole on its tab, measured in the tab's own letters (a tab keeps 12 px of
    // its width beside the title).
    w->centralWidget()->layout()->activate();
    // The outer layout comes first, since it gives the tool box the width that its own layout then
    // shares out.
    navigation->layout()->activate();
    const QList<QAbstractButton*> tabs = navigation->findChildren<QAbstractButton*>();
    for (const QAbstractButton* tab : tabs) {
        // QToolBoxButton is a private Qt class, so it is told by name; findChildren also returns
        // the buttons inside the panels.
        if (!tab->inherits("QToolBoxButton"))
            continue;
        SCOPED_TRACE(tab->text().toStdString());
        EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text()) + 12);
    }
    zitra::testing::click(w.get(), "rawButton");
    QWidget* first = run.context.forms().latest(forms::kRawPallets);
    ASSERT_NE(first, nullptr);
    first->close();
    zitra::testing::click(w.get(), "rawButton");
    // close() only hid the widget, so the second click shows the same one and made stays at 1.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->isVisible());
    delete first;
}

TEST_F(StationStart, theDailyWeighingReportOpensFromTheMenuBarAndItsButtonAnewEachTime) {
    registerPalletLists(run.context);
    auto w = window([](Tgirisf&) { return true; });
    QAction* daily = nullptr;
    for (QAction* action : w->menuBar()->actions())
        if (action->text() == QStringLiteral("Günlük Tartım  Raporu"))
            daily = action;
    ASSERT_TRUE(daily);
    EXPECT_FALSE(daily->menu());
    ASSERT_TRUE(daily->isEnabled());
    daily->trigger();
    // QPointers turn null when a window is deleted, so the check that all three are set proves
    // them alive side by side.
    QPointer<QWidget> first = run.context.forms().latest(forms::kRawReport);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("İŞLENMEMİŞ MAL PALET TARTIM RAPORU"));
    daily->trigger();
    QPointer<QWidget> second = run.context.forms().latest(forms::kRawReport);
    zitra::testing::click(w.get(), "rawReportButton");
    QPointer<QWidget> third = run.context.forms().latest(forms::kRawReport);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_TRUE(first && second && third);
    delete first.data();
    delete second.data();
    delete third.data();
}

TEST_F(StationStart, declaringTheCloseQuestionLeavesTheWindowOpen) {
    auto w = window([](Tgirisf&) { return true; });
    // The answer has to be scripted before the click, which asks the question at once.
    run.prompter.expectQuestion("UYGULAMINIZ KAPATILACAK ONAYLIYORMUZ ? ", session::Answer::No);
    zitra::testing::click(w.get(), "closeButton");
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace zitra::station::test
