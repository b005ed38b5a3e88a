#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "shell/login_state.h"
#include "shell/main_window.h"
#include "shell/menu_api.h"
#include "shell/question_dialogs.h"
#include "shell/single_copy.h"
#include "shell/tests/login_fixture.h"

namespace zitra::shell::test {
namespace {

class MainWindowTest : public LoginFixture {
  protected:
    // A window whose login is a user typing `company`, `user` and `password` into the login's widgets.
    std::unique_ptr<Tanaform> window(const QString& company, const QString& user, const QString& password) {
        StartupHooks hooks;
        hooks.runLogin = [=](Tgirisf& dialog) {
            dialog.show();
            typeLogin(dialog, company, user, password);
            return dialog.result() == QDialog::Accepted;
        };
        hooks.endProgram = [this](int code) { endedWith.push_back(code); };
        hooks.programPath = programFolder.filePath(QStringLiteral("Zitra"));
        auto w = std::make_unique<Tanaform>(run.context, kaynak, hooks);
        w->show();
        return w;
    }
    std::unique_ptr<Tanaform> adminWindow() {
        return window(QStringLiteral("T"), QStringLiteral("Y"),
                      QString::fromUtf8(zitra::testing::kAdminPassword));
    }

    QTemporaryDir programFolder;
    std::vector<int> endedWith;
};

TEST_F(MainWindowTest, aLoggedInUserWithRightsGetsTheCompanyCaptionMenuAndNavigationWindow) {
    grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    EXPECT_EQ(w->windowTitle(), mainCaptionFor(QString::fromUtf8(zitra::testing::kCompanyName)));
    EXPECT_EQ(w->statusPanel(1)->text(),
              QStringLiteral("Kullanıcı: ") + QString::fromUtf8(zitra::testing::kAdminName));
    EXPECT_NE(w->mainMenu(), nullptr);
    EXPECT_NE(w->navigationWindow(), nullptr);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_TRUE(endedWith.empty());
}

TEST_F(MainWindowTest, quickButtonsFollowExactlyEvet) {
    struct Case {
        const char* flag;
        bool shown;
    };
    for (const Case& c : {Case{"EVET", true}, Case{"evet", false}, Case{"Evet", false}, Case{"HAYIR", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.flag);
        zitra::testing::testDatabase().exec(QStringLiteral("DELETE FROM user WHERE KODU = '7'"));
        addUser(QString::fromUtf8(zitra::testing::kCompany), QStringLiteral("7"), QStringLiteral("Satışçı"),
                {}, QString::fromUtf8(c.flag));
        grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 7);
        auto w = window(QStringLiteral("T"), QStringLiteral("S"), QString());
        ASSERT_TRUE(w->startUp());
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
        zitra::testing::testDatabase().exec(QStringLiteral("DELETE FROM yet"));
    }
}

TEST_F(MainWindowTest, aUserCodeThatIsNotAWholeNumberEndsTheProgramAfterTheLogin) {
    addUser(QString::fromUtf8(zitra::testing::kCompany), QStringLiteral("abc"), QStringLiteral("Harfli"), {});
    auto w = window(QStringLiteral("T"), QStringLiteral("H"), QString());
    EXPECT_FALSE(w->startUp());
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QStringLiteral("abc"));
    EXPECT_EQ(w->navigationWindow(), nullptr);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(MainWindowTest, aUserWithoutRightsRowsInTheCompanyIsToldAndTheProgramEnds) {
    grantSomeRights(kSecondCompany, 1);  // rights elsewhere do not count
    auto w = adminWindow();
    EXPECT_FALSE(w->startUp());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kNoRightsMessage});
    EXPECT_EQ(w->mainMenu(), nullptr);
}

TEST_F(MainWindowTest, leavingTheLoginEndsTheProgram) {
    StartupHooks hooks;
    hooks.runLogin = [](Tgirisf& dialog) {
        dialog.show();
        zitra::testing::pressKey(&dialog, Qt::Key_Escape);
        return dialog.result() == QDialog::Accepted;
    };
    Tanaform w(run.context, kaynak, hooks);
    EXPECT_FALSE(w.startUp());
    EXPECT_EQ(w.windowTitle(), kMainCaption);
}

TEST_F(MainWindowTest, aSecondCopyOfTheSameProgramFileIsRefusedAfterItsLogin) {
    grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    SingleCopyLock firstCopy(programFolder.filePath(QStringLiteral("Zitra")));
    ASSERT_TRUE(firstCopy.tryAcquire());
    auto w = adminWindow();
    EXPECT_FALSE(w->startUp());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kSecondCopyMessage});
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QString::fromUtf8(zitra::testing::kAdminCode));
}

TEST(SingleCopy, onlyTheSameProgramFileIsLockedOut) {
    QTemporaryDir one;
    QTemporaryDir other;
    const QString program = one.filePath(QStringLiteral("Zitra"));
    {
        SingleCopyLock first(program);
        ASSERT_TRUE(first.tryAcquire());
        EXPECT_FALSE(SingleCopyLock(program).tryAcquire());
        EXPECT_TRUE(SingleCopyLock(other.filePath(QStringLiteral("Zitra"))).tryAcquire());
    }
    EXPECT_TRUE(SingleCopyLock(program).tryAcquire());  // the first copy has ended
}

TEST_F(MainWindowTest, theCloseRequestEndsTheProgramOnlyOnYes) {
    grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    for (auto answer : {session::Answer::No, session::Answer::Yes}) {
        run.prompter.expectQuestion(QStringLiteral("UYGULAMANIZ KAPATILACAK EMİNMİSİNİZ  ?"), answer);
        w->close();
    }
    ASSERT_EQ(run.prompter.questions().size(), 2);
    EXPECT_EQ(run.prompter.questions().front().title, QStringLiteral("DİKKAT PROGRAM KAPANACAK"));
    EXPECT_EQ(endedWith, std::vector<int>{0});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, theExitConfirmationEndsTheProgramOnlyOnEvet) {
    grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    Tkapat* kapat = w->exitConfirmation();

    zitra::testing::click(w.get(), QStringLiteral("dxButton1"));
    ASSERT_TRUE(kapat->isVisible());
    EXPECT_EQ(run.context.session().DialogResult, session::DialogChoice::Vazgec);
    zitra::testing::click(kapat, QStringLiteral("Hayir"));
    EXPECT_FALSE(kapat->isVisible());
    EXPECT_TRUE(endedWith.empty());

    zitra::testing::pressKey(w.get(), Qt::Key_Escape);  // "Kapat" is the window's cancel button
    ASSERT_TRUE(kapat->isVisible());
    zitra::testing::pressKey(kapat, Qt::Key_F3);
    EXPECT_TRUE(endedWith.empty());

    zitra::testing::click(w.get(), QStringLiteral("dxButton1"));
    zitra::testing::pressKey(kapat, Qt::Key_F2);
    EXPECT_EQ(endedWith, std::vector<int>{0});
}

TEST_F(MainWindowTest, theCompanysLookupsAreReopenedAtStartUp) {
    zitra::testing::clearTables({"ambar"});
    for (const QString& company : {QString::fromUtf8(zitra::testing::kCompany), kSecondCompany})
        zitra::testing::testDatabase().exec(
            QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, ?)"), {company, company});
    grantSomeRights(QString::fromUtf8(zitra::testing::kCompany), 1);
    auto w = adminWindow();
    ASSERT_TRUE(w->startUp());
    QSqlQueryModel* depot = kaynak.model(QStringLiteral("DepoT"));
    ASSERT_EQ(depot->rowCount(), 1);
    EXPECT_EQ(depot->record(0).value(QStringLiteral("SIRKOD")).toString(),
              QString::fromUtf8(zitra::testing::kCompany));
}

}  // namespace
}  // namespace zitra::shell::test
