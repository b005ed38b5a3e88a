/*
 * Drives the user window through its real widgets, with keys, clicks and combo choices, then
 * checks three things: the rows in the database, the messages recorded by the prompter, and what
 * the window shows afterwards. A test picks the company first, then enters a code with Return,
 * which makes that user the current one, and only then edits, saves (btnKaydet or F2) or deletes
 * (F3). The tests share one database that is put back to its seed before each of them, so the
 * counts start from a single seeded administrator.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "admin/companies.h"
#include "admin/user_form.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "form_fixture.h"
#include "security/password_hash.h"
#include "testing/widget_helpers.h"

namespace zitra::admin {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

class UserFormTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so this runs every time. The reset comes
    // before the window is opened, so that the window starts on seeded rows and not on those left
    // by the previous test.
    void SetUp() override {
        fixtures::resetToSeed();
        form = fixtures::openWindow(createUserForm, run);
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(form.get(), QString::fromLatin1(name)); }
    QComboBox* box(const char* name) { return widget<QComboBox>(form.get(), QString::fromLatin1(name)); }
    // Return is what takes the code: text merely set in edtKodu leaves the earlier user current,
    // which two tests below rely on.
    void takeCode(const QString& code) {
        replaceText(field("edtKodu"), code);
        pressKey(field("edtKodu"), Qt::Key_Return);
    }
    int userCount() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM user")).toInt(); }
    // Reads the column itself and not a loaded User, so a test can compare the stored hash before
    // and after a save.
    QString storedPassword(const char* code) {
        return db
            .scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = '001' AND KODU = ?"),
                    {QString::fromLatin1(code)})
            .toString();
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Declared after run, so it is destroyed first: the window is gone before the context it was
    // opened with.
    std::unique_ptr<QWidget> form;
};

TEST_F(UserFormTest, aNewUserIsWrittenOnlyBySaveWithTheDefaultFlagsAndAHashedPassword) {
    EXPECT_TRUE(box("cmbSirket")->hasFocus());
    fixtures::chooseByData(box("cmbSirket"), "001");
    pressKey(box("cmbSirket"), Qt::Key_Return);
    EXPECT_TRUE(field("edtKodu")->hasFocus());
    takeCode(QStringLiteral("12"));
    EXPECT_TRUE(field("edtAdi")->hasFocus());
    EXPECT_EQ(userCount(), 1) << "typing a code writes nothing";
    // The defaults are not uniform: this flag starts as EVET, while the next one starts with
    // nothing selected.
    EXPECT_EQ(box("cmbcari")->currentText(), QStringLiteral("EVET"));
    EXPECT_EQ(box("cmbalisiade")->currentIndex(), -1);

    typeText(field("edtAdi"), QStringLiteral("Gülşen"));
    pressKey(field("edtAdi"), Qt::Key_Return);
    EXPECT_TRUE(field("edtSifre")->hasFocus());
    typeText(field("edtSifre"), QStringLiteral("limon-12"));
    box("cmbYetki")->setCurrentIndex(box("cmbYetki")->findText("S"));
    click(form.get(), "btnKaydet");

    const auto user = findUser(db, "001", "12");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, QStringLiteral("Gülşen"));
    EXPECT_EQ(user->role, QStringLiteral("S"));
    EXPECT_EQ(user->flags.value("kasa"), QStringLiteral("EVET"));
    EXPECT_EQ(user->flags.value("satisiade"), QString());
    // The column holds a hash, so the typed text is checked through verifyPassword and not by
    // comparing strings.
    EXPECT_TRUE(security::verifyPassword(storedPassword("12"), QStringLiteral("limon-12")));
    EXPECT_EQ(field("edtKodu")->text(), QString());
    EXPECT_EQ(field("edtSifre")->text(), QString());
    EXPECT_TRUE(field("edtKodu")->hasFocus());
    // The seeded administrator and user 12: the grid has picked up the new row without the window
    // being reopened.
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(form.get(), "grdKullanici")), 2);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

// User codes are text in the user table, but the rights table yet is queried with a bare number.
// There "07" and "7" would both be 7, so a leading zero is refused although 7 lies within 1 to
// 32767.
TEST_F(UserFormTest, savingRefusesWhatTheRightsTableCouldNotTellApart) {
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"0", "Kullanıcı Kodu Sıfır yada boş olamaz !"},
        {"07", "1 ile 32767"},
        {"-3", "1 ile 32767"},
        {"40000", "1 ile 32767"},
    };
    fixtures::chooseByData(box("cmbSirket"), "001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Without this the messages of earlier cases would pile up and the check for exactly one
        // message would fail from the second case on.
        run.prompter.clearRecorded();
        takeCode(QString::fromLatin1(c.code));
        // A name is filled in so that the missing-name message cannot be the one that stops the
        // save.
        replaceText(field("edtAdi"), QStringLiteral("Deneme"));
        pressKey(field("edtAdi"), Qt::Key_F2);
        ASSERT_EQ(run.prompter.messageTexts().size(), 1);
        EXPECT_TRUE(run.prompter.messageTexts().front().contains(QString::fromUtf8(c.message)));
        EXPECT_EQ(userCount(), 1);
    }
}

TEST_F(UserFormTest, savingChecksCompanyChangedCodeAndNameFirst) {
    // With no company chosen, Return in the code field is already refused, before any save, and
    // focus goes back to the company list.
    takeCode(QStringLiteral("5"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Şirket seçimi yapınız"});
    EXPECT_TRUE(box("cmbSirket")->hasFocus());

    run.prompter.clearRecorded();
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QStringLiteral("5"));
    pressKey(field("edtAdi"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kullanıcı adını giriniz!"});

    run.prompter.clearRecorded();
    typeText(field("edtAdi"), QStringLiteral("Beş"));
    // User 5 is still current while the field reads 6, so a save could hit the wrong code; the
    // name is filled in by now, which leaves this mismatch as the only reason to refuse.
    field("edtKodu")->setText(QStringLiteral("6"));  // changed without Enter
    pressKey(field("edtAdi"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"Kullanıcı Kodu değiştirilmiş! Lütfen işlemi onaylayıp tekrar deneyiniz."});
    EXPECT_EQ(userCount(), 1);
}

TEST_F(UserFormTest, anExistingUserKeepsHisPasswordWhenTheFieldIsLeftEmpty) {
    const QString before = storedPassword("1");
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QString::fromUtf8(zitra::testing::kAdminCode));
    EXPECT_EQ(field("edtAdi")->text(), QString::fromUtf8(zitra::testing::kAdminName));
    EXPECT_EQ(field("edtSifre")->text(), QString()) << "a stored password is never shown";
    // A second change in the same save: when EVET turns up in the row below, the save did write,
    // so the unchanged password is not just the result of a refused save.
    box("cmbalisiade")->setCurrentIndex(box("cmbalisiade")->findText("EVET"));
    click(form.get(), "btnKaydet");
    EXPECT_EQ(storedPassword("1"), before);
    EXPECT_EQ(findUser(db, "001", "1")->flags.value("alisiade"), QStringLiteral("EVET"));

    // A new password replaces it: the old one stops working.
    takeCode(QStringLiteral("1"));
    typeText(field("edtSifre"), QStringLiteral("yeni-parola"));
    click(form.get(), "btnKaydet");
    EXPECT_TRUE(passwordMatches(db, "001", "1", QStringLiteral("yeni-parola")));
    EXPECT_FALSE(passwordMatches(db, "001", "1", QString::fromUtf8(zitra::testing::kAdminPassword)));
}

TEST_F(UserFormTest, showPasswordShowsOnlyWhatIsBeingTyped) {
    auto* password = field("edtSifre");
    auto* show = widget<QCheckBox>(form.get(), "chkSifreGoster");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    typeText(password, QStringLiteral("abc"));
    click(show);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    // displayText gives what the field paints, which is mask characters in Password mode, so it
    // equals the typed text only while the box is ticked.
    EXPECT_EQ(password->displayText(), QStringLiteral("abc"));
    click(show);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    // Another user becoming current empties the field.
    click(show);
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QStringLiteral("1"));
    EXPECT_EQ(password->displayText(), QString());
}

TEST_F(UserFormTest, deletingAsksAndLeavesTheRightsRows) {
    User user = newUser("001", "9");
    user.name = QStringLiteral("Giden");
    saveUser(db, user);
    // A rights row for user 9, there to show that deleting the user does not take it along.
    db.exec(
        QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM) VALUES ('001', 9, 'Rapor1', 2)"));
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QStringLiteral("9"));
    // The answer has to be readied before F3, since the question comes up while the key is being
    // handled.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::Yes);
    pressKey(field("edtAdi"), Qt::Key_F3);
    EXPECT_FALSE(findUser(db, "001", "9"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE KULLANICI = 9")).toInt(), 1);
    EXPECT_EQ(field("edtKodu")->text(), QString());
}

TEST_F(UserFormTest, deletingRefusesACodeTypedOverTheShownUser) {
    // Both codes exist, so deleting either the shown user or the typed one would be noticed.
    for (const char* code : {"9", "10"}) {
        User user = newUser("001", QString::fromLatin1(code));
        user.name = QStringLiteral("Kullanıcı ") + QString::fromLatin1(code);
        saveUser(db, user);
    }
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QStringLiteral("9"));
    field("edtKodu")->setFocus();
    field("edtKodu")->setText(QStringLiteral("10"));  // typed over, F3 without leaving the field
    pressKey(field("edtKodu"), Qt::Key_F3);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"Kullanıcı Kodu değiştirilmiş! Lütfen işlemi onaylayıp tekrar deneyiniz."});
    // The refusal comes before the confirmation, so no answer is prepared here.
    EXPECT_TRUE(run.prompter.questions().isEmpty());
    EXPECT_TRUE(findUser(db, "001", "9"));
    EXPECT_TRUE(findUser(db, "001", "10"));
}

TEST_F(UserFormTest, anAdministratorNeedsAPasswordAndTheLastOneStays) {
    fixtures::chooseByData(box("cmbSirket"), "001");
    takeCode(QStringLiteral("12"));
    typeText(field("edtAdi"), QStringLiteral("Yönetici İki"));
    box("cmbYetki")->setCurrentIndex(box("cmbYetki")->findText("A"));
    click(form.get(), "btnKaydet");
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(QStringLiteral("şifresi boş bırakılamaz")));
    // User 12 was not stored, so user 1 is still the only administrator for the two refusals that
    // follow.
    EXPECT_FALSE(findUser(db, "001", "12"));
    EXPECT_EQ(field("edtAdi")->text(), QStringLiteral("Yönetici İki")) << "what was typed stays";

    run.prompter.clearRecorded();
    takeCode(QString::fromUtf8(zitra::testing::kAdminCode));
    box("cmbYetki")->setCurrentIndex(box("cmbYetki")->findText("N"));
    click(form.get(), "btnKaydet");
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(QStringLiteral("son yönetici")));
    EXPECT_EQ(findUser(db, "001", "1")->role, QStringLiteral("A"));

    run.prompter.clearRecorded();
    takeCode(QString::fromUtf8(zitra::testing::kAdminCode));
    // Yes is readied so that the user's survival cannot be put down to a declined question.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::Yes);
    pressKey(field("edtAdi"), Qt::Key_F3);
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(QStringLiteral("silinemez")));
    EXPECT_TRUE(findUser(db, "001", "1"));
}

TEST_F(UserFormTest, aGridRowBecomesTheCurrentUser) {
    auto* grid = widget<QTableWidget>(form.get(), "grdKullanici");
    ASSERT_EQ(shownRowCount(grid), 1);
    // Only the current cell is moved, with no click and no company chosen beforehand: the row
    // alone has to fill company, code, name and role.
    grid->setCurrentCell(0, 2);
    EXPECT_EQ(field("edtKodu")->text(), QString::fromUtf8(zitra::testing::kAdminCode));
    EXPECT_EQ(field("edtAdi")->text(), QString::fromUtf8(zitra::testing::kAdminName));
    EXPECT_EQ(box("cmbSirket")->currentData().toString(), QStringLiteral("001"));
    EXPECT_EQ(box("cmbYetki")->currentText(), QStringLiteral("A"));
}

}  // namespace
}  // namespace zitra::admin
