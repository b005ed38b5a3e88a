/*
 * Checks the password window's sequence: choose a company, find a user, confirm the old password,
 * and only then save a new one. The save button carries that state, being enabled by a confirmed
 * old password and disabled again by a save or by a change of user. findUser and checkOld perform
 * the first steps, each ending in Return, and must run in that order. Results are read back with
 * passwordMatches, so the tests judge the stored password and not just the fields.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "admin/password_form.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "form_fixture.h"
#include "testing/widget_helpers.h"

namespace zitra::admin {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

class PasswordFormTest : public ::testing::Test {
  protected:
    // User 4 has the password "eski" and user 5 has none, the two starting points the window has
    // to tell apart. Both are saved before the window opens, so its list can include them.
    void SetUp() override {
        fixtures::resetToSeed();
        User user = newUser("001", "4");
        user.name = QStringLiteral("Dört");
        saveUser(db, user, QStringLiteral("eski"));
        User without = newUser("001", "5");
        without.name = QStringLiteral("Şifresiz");
        saveUser(db, without);
        form = fixtures::openWindow(createPasswordForm, run);
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(form.get(), QString::fromLatin1(name)); }
    QComboBox* companies() { return widget<QComboBox>(form.get(), "cmbSirket"); }
    QPushButton* save() { return widget<QPushButton>(form.get(), "btnKaydet"); }
    // The company comes first because the search is refused without one. replaceText is used since
    // the code field may still hold the previous user's code.
    void findUser(const QString& code) {
        fixtures::chooseByData(companies(), "001");
        replaceText(field("edtKodu"), code);
        pressKey(field("edtKodu"), Qt::Key_Return);
    }
    // Return triggers the comparison with the stored password; on a match, saving is enabled and
    // the focus moves to the new password.
    void checkOld(const QString& password) {
        replaceText(field("edtEskiSifre"), password);
        pressKey(field("edtEskiSifre"), Qt::Key_Return);
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<QWidget> form;
};

TEST_F(PasswordFormTest, theNewPasswordIsSavedOnlyAfterTheOldOneWasConfirmed) {
    // The window opens with no particular company chosen, which is why findUser has to pick one.
    EXPECT_EQ(companies()->currentText(), QStringLiteral("-Tüm Şirketler-"));
    EXPECT_FALSE(save()->isEnabled());
    findUser(QStringLiteral("4"));
    EXPECT_EQ(field("edtAdi")->text(), QStringLiteral("Dört"));
    EXPECT_TRUE(field("edtAdi")->hasFocus());
    pressKey(field("edtAdi"), Qt::Key_Return);
    EXPECT_TRUE(field("edtEskiSifre")->hasFocus());

    // A wrong entry is reported and wiped, and saving stays disabled, so the next attempt starts
    // from an empty field.
    checkOld(QStringLiteral("yanlış"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yanlış Şifre Girdiniz !"});
    EXPECT_EQ(field("edtEskiSifre")->text(), QString());
    EXPECT_FALSE(save()->isEnabled());

    checkOld(QStringLiteral("eski"));
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_TRUE(field("edtYeniSifre")->hasFocus());
    typeText(field("edtYeniSifre"), QStringLiteral("yeni"));
    click(save());

    EXPECT_TRUE(passwordMatches(db, "001", "4", QStringLiteral("yeni")));
    // The old password is tested as well, since a match on the new one alone would not show that
    // the old one stopped working.
    EXPECT_FALSE(passwordMatches(db, "001", "4", QStringLiteral("eski")));
    // After a save nothing of the user is left on the form, so the next change has to begin again
    // with finding a user.
    for (const char* name : {"edtKodu", "edtAdi", "edtEskiSifre", "edtYeniSifre"})
        EXPECT_EQ(field(name)->text(), QString()) << name;
    EXPECT_FALSE(save()->isEnabled());
}

TEST_F(PasswordFormTest, aUserWithoutPasswordPassesWithAnEmptyEntryAndAnEmptyNewOneClearsIt) {
    findUser(QStringLiteral("5"));
    // For a user without a password, the empty entry is the right old password.
    checkOld(QString());
    EXPECT_TRUE(save()->isEnabled());
    click(save());
    EXPECT_TRUE(passwordMatches(db, "001", "5", QString()));

    findUser(QStringLiteral("4"));
    checkOld(QStringLiteral("eski"));
    click(save());  // "Yeni Şifre" left empty
    // Matching an empty entry means that user 4 now has no password: leaving the new one empty
    // removes it instead of keeping "eski".
    EXPECT_TRUE(passwordMatches(db, "001", "4", QString()));
}

TEST_F(PasswordFormTest, anAdministratorsPasswordCannotBeEmptied) {
    // The same steps that cleared user 4's password are refused for an administrator.
    findUser(QString::fromUtf8(zitra::testing::kAdminCode));
    checkOld(QString::fromUtf8(zitra::testing::kAdminPassword));
    ASSERT_TRUE(save()->isEnabled());
    click(save());  // "Yeni Şifre" left empty
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(QStringLiteral("şifresi boş bırakılamaz")));
    EXPECT_TRUE(passwordMatches(db, "001", "1", QString::fromUtf8(zitra::testing::kAdminPassword)));
    // The refusal does not undo the confirmation, so the administrator can type a new password
    // without entering the old one again.
    EXPECT_TRUE(save()->isEnabled()) << "a password can still be typed and saved";
    typeText(field("edtYeniSifre"), QStringLiteral("yeni-yonetici"));
    click(save());
    EXPECT_TRUE(passwordMatches(db, "001", "1", QStringLiteral("yeni-yonetici")));
}

TEST_F(PasswordFormTest, findingAUserNeedsACompanyAndAKnownCode) {
    // No company has been chosen yet, so Return in the code field yields a message and sends the
    // focus to the company list.
    pressKey(field("edtKodu"), Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Bir Şirket seçiniz!"});
    EXPECT_TRUE(companies()->hasFocus());

    run.prompter.clearRecorded();
    findUser(QStringLiteral("4"));
    // User 4 is found first, so that the failed search for 77 has something to return to: the code
    // field goes back to 4.
    findUser(QStringLiteral("77"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Dikkat..! Kullanıcı Kaydı Bulunamadı"});
    EXPECT_EQ(field("edtKodu")->text(), QStringLiteral("4"));
    EXPECT_TRUE(field("edtKodu")->hasFocus());
}

TEST_F(PasswordFormTest, choosingAnotherUserAfterTheCheckDisablesSaving) {
    auto* grid = widget<QTableWidget>(form.get(), "grdKullanici");
    findUser(QStringLiteral("4"));
    // The three rows are the seeded administrator and the users 4 and 5 from SetUp.
    EXPECT_EQ(shownRowCount(grid), 3);  // the company filter shows company 001's users
    checkOld(QStringLiteral("eski"));
    typeText(field("edtYeniSifre"), QStringLiteral("başkası"));
    ASSERT_TRUE(save()->isEnabled());

    // The old password was confirmed for user 4 only. Moving to user 5 has to drop that
    // confirmation and the typed new password, or the password would be saved for the wrong user.
    grid->setCurrentCell(2, 0);  // user 5
    EXPECT_EQ(field("edtKodu")->text(), QStringLiteral("5"));
    EXPECT_EQ(field("edtAdi")->text(), QStringLiteral("Şifresiz"));
    EXPECT_EQ(field("edtEskiSifre")->text(), QString());
    EXPECT_EQ(field("edtYeniSifre")->text(), QString());
    EXPECT_FALSE(save()->isEnabled());
    EXPECT_TRUE(passwordMatches(db, "001", "5", QString()));
}

}  // namespace
}  // namespace zitra::admin
