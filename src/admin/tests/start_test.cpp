/*
 * Runs the administration program's start dialogs and main window against the test database. The
 * login and first-start dialogs are filled in and confirmed through their widgets, then judged by
 * their result, the recorded messages and the stored data. The main window opens its forms by
 * class through the context, so registerAdminForms runs before an action is triggered. Windows are
 * shown without a nested event loop, so the test itself sends the clicks and keys, and also the
 * deferred deletions it waits for.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <QGuiApplication>

#include "admin/admin_forms.h"
#include "admin/admin_program.h"
#include "admin/admin_window.h"
#include "admin/administrators.h"
#include "admin/companies.h"
#include "admin/company_form.h"
#include "admin/password_form.h"
#include "admin/rights_form.h"
#include "admin/rights_store.h"
#include "admin/start_dialogs.h"
#include "admin/user_form.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "form_fixture.h"
#include "shell/tests/window_fit.h"

namespace zitra::admin {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

class StartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::resetToSeed();
        fixtures::writeSmallTemplate(db);
        // Dialogs and windows are handed this context, so the database is set before one is
        // created.
        run.context.setDatabase(&db);
    }
    // The dialog has no parent, so the returned pointer is its sole owner. show returns at once,
    // where exec would hold the test until the dialog closed.
    std::unique_ptr<QDialog> open(QDialog* (*create)(session::FormContext&, QWidget*)) {
        std::unique_ptr<QDialog> dialog(create(run.context, nullptr));
        dialog->show();
        return dialog;
    }
    QLineEdit* field(QWidget* root, const char* name) {
        return widget<QLineEdit>(root, QString::fromLatin1(name));
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
};

TEST_F(StartTest, theLoginLetsInOnlyAnAdministratorWithHisPassword) {
    User clerk = newUser("001", "2");
    clerk.name = QStringLiteral("Memur");
    // The clerk's password below is right, so the first refusal comes from his role alone.
    clerk.role = QStringLiteral("N");
    saveUser(db, clerk, QStringLiteral("memur"));
    auto login = open(createAdministratorLogin);
    EXPECT_EQ(widget<QComboBox>(login.get(), "cmbSirket")->currentData().toString(), QStringLiteral("001"));

    typeText(field(login.get(), "edtKodu"), QStringLiteral("2"));
    typeText(field(login.get(), "edtSifre"), QStringLiteral("memur"));
    click(login.get(), "btnGiris");
    // One text serves three refusals: wrong role, wrong password and empty password. Comparing
    // with a list of one entry also fails if a second message appears.
    const QStringList refused{administratorLoginMessage(AdministratorLogin::Refused)};
    EXPECT_EQ(run.prompter.messageTexts(), refused);
    // A refusal empties the password, so the next one can simply be typed. The code is replaced
    // with setText instead, because typing would add to what is there.
    EXPECT_EQ(field(login.get(), "edtSifre")->text(), QString());
    // Rejected is also the result of a dialog that has not finished, so visibility is checked as
    // well.
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_TRUE(login->isVisible());

    run.prompter.clearRecorded();
    field(login.get(), "edtKodu")->setText(QString::fromUtf8(zitra::testing::kAdminCode));
    typeText(field(login.get(), "edtSifre"), QStringLiteral("yanlış"));
    click(login.get(), "btnGiris");
    EXPECT_EQ(run.prompter.messageTexts(), refused) << "a wrong password reads as a clerk's code does";
    EXPECT_TRUE(login->isVisible());

    // An administrator row left without a password is not let in with an empty one.
    db.execStatic(QStringLiteral("UPDATE user SET SIFRE = '' WHERE KODU = '2'"));
    db.execStatic(QStringLiteral("UPDATE user SET YETKI = 'A' WHERE KODU = '2'"));
    run.prompter.clearRecorded();
    field(login.get(), "edtKodu")->setText(QStringLiteral("2"));
    // The password field is still empty from the last refusal and equals the stored SIFRE; the
    // login must refuse all the same.
    click(login.get(), "btnGiris");
    EXPECT_EQ(run.prompter.messageTexts(), refused);
    EXPECT_EQ(login->result(), QDialog::Rejected);

    field(login.get(), "edtKodu")->setText(QString::fromUtf8(zitra::testing::kAdminCode));

    typeText(field(login.get(), "edtSifre"), QString::fromUtf8(zitra::testing::kAdminPassword));
    click(login.get(), "btnGiris");
    EXPECT_EQ(login->result(), QDialog::Accepted);
}

TEST_F(StartTest, theFirstStartCreatesTheCompanyAndAnAdministratorWithEveryRight) {
    db.execStatic(QStringLiteral("DELETE FROM user"));
    db.execStatic(QStringLiteral("DELETE FROM sirket"));
    // If an administrator were left over here, the later check that one exists would prove
    // nothing.
    ASSERT_FALSE(administratorExists(db));
    auto first = open(createFirstStart);
    EXPECT_EQ(field(first.get(), "edtSirketKodu")->maxLength(), 3);
    typeText(field(first.get(), "edtSirketKodu"), QStringLiteral("100"));
    typeText(field(first.get(), "edtSirketAdi"), QStringLiteral("Mandalina Üretim"));
    typeText(field(first.get(), "edtKullaniciKodu"), QStringLiteral("1"));
    typeText(field(first.get(), "edtKullaniciAdi"), QStringLiteral("Kurucu"));
    typeText(field(first.get(), "edtSifre"), QStringLiteral("kök-şifre"));
    // One letter short of the password, to bring about the mismatch.
    typeText(field(first.get(), "edtSifreTekrar"), QStringLiteral("kök-şifr"));
    click(first.get(), "btnKur");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Girilen iki şifre aynı değil !"});
    EXPECT_FALSE(administratorExists(db));

    run.prompter.clearRecorded();
    // Adds the missing letter to the text still in the field: "kök-şifr" becomes "kök-şifre". This
    // relies on the mismatch leaving the entries in place.
    typeText(field(first.get(), "edtSifreTekrar"), QStringLiteral("e"));
    click(first.get(), "btnKur");
    EXPECT_EQ(first->result(), QDialog::Accepted);
    EXPECT_TRUE(administratorExists(db));
    // Checks the stored password against the typed one, non-ASCII letters included, and that the
    // user belongs to the new company.
    EXPECT_EQ(checkAdministrator(db, "100", "1", QStringLiteral("kök-şifre")), AdministratorLogin::Accepted);
    for (const RightsRow& row : userRightsRows(db, "100", 1))
        EXPECT_EQ(row.state, row.visible == 1 ? kGranted : kNotGranted) << row.menuName.toStdString();
    // The loop above passes on an empty list, so the number of rows has to be checked too.
    EXPECT_EQ(userRightsRows(db, "100", 1).size(), fixtures::smallTemplate().size());
}

TEST_F(StartTest, theMainWindowOpensEachFormAsAWindowOfItsOwn) {
    registerAdminForms(run.context);
    AdminWindow window(run.context);
    window.show();
    const struct {
        const char* action;
        QString formClass;
        const char* title;
    } commands[] = {
        {"actSirket", kCompanyFormClass, "Şirket Bilgileri Girişi"},
        {"actKullanici", kUserFormClass, "Kullanıcı Tanımı"},
        {"actSifre", kPasswordFormClass, "Kullanıcı Şifre Değiştirme"},
        {"actYetki", kRightsFormClass, "Kullanıcı Yetkilendirme"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.action);
        auto* action = window.findChild<QAction*>(QString::fromLatin1(command.action));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // latest gives the newest window of a class; a different pointer after the second trigger
        // therefore means that a new window was opened, not the first one raised.
        QWidget* first = run.context.forms().latest(command.formClass);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->windowTitle(), QString::fromUtf8(command.title));
        EXPECT_TRUE(first->isWindow());
        action->trigger();
        EXPECT_NE(run.context.forms().latest(command.formClass), first) << "a second window of the same form";
    }
    // The text is compared to the second, so the window has to take its time from a clock that
    // stands still in the test.
    EXPECT_EQ(widget<QLabel>(&window, "pnlDurum3")->text(),
              QStringLiteral("Tarih ve Saat : 15.01.2024 10:00:00"));

    // The exit button asks; closing the main window closes the forms with it.
    run.prompter.expectQuestion(QStringLiteral("Program Kapatılacaktır. Eminmisiniz ? ! "),
                                session::Answer::No);
    // Answered with No, so the window stays open and the Yes case can follow on it.
    click(&window, "btnCikis");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(run.prompter.questions().back().title, QStringLiteral("UYARI"));
    run.prompter.expectQuestion(QStringLiteral("Program Kapatılacaktır"), session::Answer::Yes);
    // A QPointer turns null when its object is destroyed, which lets the checks below tell a
    // closed form from a deleted one.
    QPointer<QWidget> userForm = run.context.forms().latest(kUserFormClass);
    click(&window, "btnCikis");
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(userForm);
    EXPECT_FALSE(userForm->isVisible());
    // Deferred deletions wait in the event queue, and no event loop runs here. Without this call
    // the form would be hidden but still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(userForm.isNull());
}

TEST_F(StartTest, escapeEndsWithoutAskingAndF12OpensTheCalculator) {
    AdminWindow window(run.context);
    window.show();
    pressKey(&window, Qt::Key_F12);
    // Found by object name below the main window, so the calculator is one of its children, not a
    // form from the registry.
    auto* calculator = window.findChild<QWidget*>(QStringLiteral("HesapMakinasi"));
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Hesap Makinası"));
    // Unlike btnCikis, Escape closes the window directly; no answer is queued, and the list of
    // questions must stay empty.
    pressKey(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(run.prompter.questions().isEmpty());
}

TEST_F(StartTest, theProgramIsTitledPelvoyYonetim) {
    // Both names are process-wide and stay set after this test. The display name is meant for
    // users; applicationName is a separate value that a default QSettings uses to find its store,
    // so the two must not be mixed up.
    nameAdministration();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Pelvoy Yönetim"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zadarar"));
}

TEST_F(StartTest, everyWindowFitsALaptopScreenWithItsButtons) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new AdminWindow(run.context));
    // An initializer list holds one function type. The forms take the context alone and the
    // dialogs a parent too, so they need two loops.
    for (auto create : {createCompanyForm, createUserForm, createPasswordForm, createRightsForm})
        windows.emplace_back(create(run.context));
    for (auto create : {createAdministratorLogin, createFirstStart})
        windows.emplace_back(create(run.context, nullptr));
    for (const auto& window : windows) shell::test::expectFitsALaptop(window.get());
}

}  // namespace
}  // namespace zitra::admin
