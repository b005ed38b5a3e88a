/*
 * Drives the login dialog as a user would, by typing, pressing Enter or clicking its button, and
 * checks both the dialog's outcome and the login state it leaves in the run's context. An accepted
 * login fills that state; a refused or abandoned one must leave the user code empty. Messages are
 * read from a recording prompter, except that the button shows the password verdict in a label of
 * the dialog. The last tests cover the small functions that turn login state into a user number, a
 * window caption and a status text.
 */
#include <QLabel>

#include "shell/login_state.h"
#include "shell/tests/login_fixture.h"

namespace zitra::shell::test {
namespace {

// Compared in full, so the double blank and the closing punctuation count.
const QString kWrongPassword = QStringLiteral("Yanlış Şifre Girdiniz Lütfen  Tekrar Deneyiniz..!");

using LoginDialogTest = LoginFixture;

TEST_F(LoginDialogTest, theRightPasswordLogsInAndFillsTheLoginState) {
    // Set before the login because the accepted login is expected to carry both values over into
    // its own state.
    run.serverSettings.DATAYOLU = QStringLiteral("/veri");
    run.serverSettings.KASACARIKODU = 120;
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    // The date is already filled in when the dialog opens, and since nobody changes it, it becomes
    // the WorkDate checked below.
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Tar"))->text(),
              QStringLiteral("15.01.2024"));

    // The small t chooses the company as well as the capital T used elsewhere, so the choice
    // ignores case. No click follows: typeLogin alone brings the dialog to its verdict.
    typeLogin(dialog, QStringLiteral("t"), QStringLiteral("Y"),
              QString::fromUtf8(zitra::testing::kAdminPassword));

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const session::TSirketBilgileri& login = run.context.sirketBilgileri();
    EXPECT_EQ(login.SIRKOD, QString::fromUtf8(zitra::testing::kCompany));
    EXPECT_EQ(login.CompanyName, QString::fromUtf8(zitra::testing::kCompanyName));
    EXPECT_EQ(login.UserCode, QString::fromUtf8(zitra::testing::kAdminCode));
    EXPECT_EQ(login.UserName, QString::fromUtf8(zitra::testing::kAdminName));
    EXPECT_EQ(login.YETKI, QStringLiteral("A"));
    EXPECT_EQ(login.alis, QStringLiteral("EVET"));
    EXPECT_EQ(login.PARA, QStringLiteral("TL"));
    EXPECT_EQ(login.WorkDate, QStringLiteral("15.01.2024"));
    EXPECT_EQ(login.DATAYOLU, QStringLiteral("/veri"));
    EXPECT_EQ(login.KASACARIKODU, 120);
    EXPECT_EQ(login.DONEM, 1);
    EXPECT_EQ(login.DONEMKODU, 1);
    // Logging in also fills this list in the shared data source, not only the login state.
    EXPECT_EQ(kaynak.model(QStringLiteral("subeler"))->rowCount(), 1);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(LoginDialogTest, aWrongPasswordIsRefusedAndTheLoginStaysOpen) {
    struct Case {
        const char* userLetter;
        const char* typed;
    };
    // A user with a password, and one without, who must leave the field empty.
    for (const Case& c : {Case{"Y", "yanlis"}, Case{"Y", ""}, Case{"D", "bir-sey"}}) {
        SCOPED_TRACE(c.typed);
        // The prompter belongs to the test and not to the dialog, so messages of the previous case
        // would otherwise be counted again.
        run.prompter.clearRecorded();
        Tgirisf dialog(run.context, kaynak);
        dialog.show();
        typeLogin(dialog, QStringLiteral("T"), QString::fromUtf8(c.userLetter), QString::fromUtf8(c.typed));
        // A fresh QDialog already reports Rejected as its result, so only its visibility tells an
        // open dialog from one that was closed.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{kWrongPassword});
        // The context is shared by the three cases, so this also shows that none of the earlier
        // refusals left a user behind.
        EXPECT_TRUE(run.context.sirketBilgileri().UserCode.isEmpty());
    }
}

TEST_F(LoginDialogTest, theLoginButtonShowsTheCheckInTheDialog) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    auto* users = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1"));
    auto* result = zitra::testing::widget<QLabel>(&dialog, QStringLiteral("Label16"));
    auto* firlist = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist"));
    zitra::testing::typeText(firlist, QStringLiteral("T"));

    // No user chosen: the button does nothing at all.
    zitra::testing::click(&dialog, QStringLiteral("dxButton7"));
    EXPECT_TRUE(result->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    zitra::testing::typeText(users, QStringLiteral("Y"));
    zitra::testing::typeText(zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit3")),
                             QStringLiteral("yanlis"));
    zitra::testing::click(&dialog, QStringLiteral("dxButton7"));
    // The button reports in the label, while the same mistake confirmed by typeLogin goes to the
    // prompter. That is why the message list is still empty at the end of this test.
    EXPECT_EQ(result->text(), kWrongPassword);
    EXPECT_TRUE(dialog.isVisible());

    // Replaces the contents instead of typing, so that no part of the refused password can end up
    // in the new one.
    zitra::testing::replaceText(zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit3")),
                                QString::fromUtf8(zitra::testing::kAdminPassword));
    zitra::testing::click(&dialog, QStringLiteral("dxButton7"));
    EXPECT_EQ(result->text(), QStringLiteral("Şifre Doğruladı"));
    // The dialog lives on the stack, so its label and result can still be read after it has
    // closed.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(LoginDialogTest, aUserWithoutAPasswordLogsInWithAnEmptyField) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    // The same user is refused with any text in the field in the wrong password test above; here
    // the empty field is the matching password.
    typeLogin(dialog, QStringLiteral("T"), QStringLiteral("D"), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.context.sirketBilgileri().UserName, QStringLiteral("Depocu"));
}

TEST_F(LoginDialogTest, enterWithoutAChosenUserChecksTheCompanysFirstUser) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    // With no user typed, the password is checked against the company's first user, who is the
    // administrator here. The login button behaves differently: without a chosen user it does
    // nothing.
    typeLogin(dialog, QStringLiteral("T"), QString(), QString::fromUtf8(zitra::testing::kAdminPassword));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QString::fromUtf8(zitra::testing::kAdminCode));
}

TEST_F(LoginDialogTest, changingTheCompanyRefillsTheUserList) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    auto* users = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1"));
    zitra::testing::typeText(zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist")),
                             QStringLiteral("T"));
    EXPECT_EQ(users->count(), 2);
    // A user of the first company is picked before the company changes, so an earlier choice that
    // survived the refill would show up in the codes checked below.
    zitra::testing::typeText(users, QStringLiteral("D"));
    typeLogin(dialog, QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("bahce"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.context.sirketBilgileri().SIRKOD, kSecondCompany);
    EXPECT_EQ(run.context.sirketBilgileri().UserCode, QStringLiteral("5"));
}

TEST_F(LoginDialogTest, theListsAskForAChoiceAndTheDateMustNotBeEmpty) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    auto* firlist = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist"));
    auto* users = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1"));
    // Each Enter comes while its own field is still without a value, and the company is chosen
    // only after the first message. The expected list below has the same order: company, user,
    // date.
    zitra::testing::pressKey(firlist, Qt::Key_Return);
    zitra::testing::typeText(firlist, QStringLiteral("T"));
    zitra::testing::pressKey(users, Qt::Key_Return);
    auto* tar = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Tar"));
    tar->clear();
    zitra::testing::pressKey(tar, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{QStringLiteral("Lütfen Firma  Seçimi Yapınız"),
                                                        QStringLiteral("Lütfen Kullanıcı  Seçimi Yapınız"),
                                                        QStringLiteral("Günün Tarihini  Boş Geçemezsiniz")}));
}

TEST_F(LoginDialogTest, aWorkDateThatDoesNotExistIsRefusedAtTheDateAndAtTheLogin) {
    const QString invalid = QStringLiteral(
        "Günün Tarihi geçerli bir tarih değil! Lütfen gün, ay ve yılı gg.aa.yyyy olarak giriniz.");
    // February 2024 has 29 days, so the 31st fails and the 29th passes, while 2023 is no leap year
    // and has no 29th. The others fail on month 13, day 00 and a blank day.
    const struct {
        const char* date;
        bool accepted;
    } cases[] = {{"31.02.2024", false}, {"29.02.2023", false}, {"15.13.2024", false},
                 {"00.01.2024", false}, {"  .01.2024", false}, {"29.02.2024", true}};
    for (const auto& c : cases) {
        // Each date is confirmed both by Enter and by the button, with a new dialog for each of
        // the twelve combinations, so no choice carries over.
        for (const bool byButton : {false, true}) {
            SCOPED_TRACE(std::string(c.date) + (byButton ? " Giriş" : " Enter"));
            run.prompter.clearRecorded();
            Tgirisf dialog(run.context, kaynak);
            dialog.show();
            auto* tar = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Tar"));
            tar->setFocus();
            tar->setText(QString::fromLatin1(c.date));
            zitra::testing::pressKey(tar, Qt::Key_Return);
            // The first check happens at the date field itself, before a company or user has been
            // chosen.
            EXPECT_EQ(run.prompter.messageTexts(), c.accepted ? QStringList() : QStringList{invalid});
            // Going on to the lists anyway: the login itself refuses the date.
            auto* firlist = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist"));
            zitra::testing::typeText(firlist, QStringLiteral("T"));
            zitra::testing::pressKey(firlist, Qt::Key_Return);
            auto* users = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1"));
            zitra::testing::typeText(users, QStringLiteral("Y"));
            auto* password = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit3"));
            zitra::testing::typeText(password, QString::fromUtf8(zitra::testing::kAdminPassword));
            // Drops the message from the date field, so what is recorded from here on comes from
            // the login attempt alone.
            run.prompter.clearRecorded();
            if (byButton)
                zitra::testing::click(&dialog, QStringLiteral("dxButton7"));
            else
                zitra::testing::pressKey(password, Qt::Key_Return);
            EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
            if (c.accepted) {
                EXPECT_EQ(run.context.sirketBilgileri().WorkDate, QString::fromLatin1(c.date));
            } else {
                // Unlike a wrong password, a wrong date goes to the prompter on both routes, also
                // when the button was used.
                EXPECT_EQ(run.prompter.messageTexts(), QStringList{invalid});
                // The focus had moved on to the password, so the refusal has to bring it back to
                // the field that needs correcting.
                EXPECT_EQ(dialog.focusWidget(), tar);
                EXPECT_TRUE(dialog.isVisible());
            }
        }
    }
}

TEST_F(LoginDialogTest, escapeLeavesWithoutALoginEvenWithTheRightPasswordTyped) {
    Tgirisf dialog(run.context, kaynak);
    dialog.show();
    zitra::testing::typeText(zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist")),
                             QStringLiteral("T"));
    zitra::testing::typeText(zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1")),
                             QStringLiteral("Y"));
    auto* password = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit3"));
    zitra::testing::typeText(password, QString::fromUtf8(zitra::testing::kAdminPassword));
    // Everything needed for a login is in place at this point, so only the key decides that none
    // takes place.
    zitra::testing::pressKey(password, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog still open, so this line is what shows that Escape
    // closed it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(run.context.sirketBilgileri().UserCode.isEmpty());
}

TEST(LoginState, onlyAWholeNumberOtherThanZeroIsALoggedInUser) {
    struct Case {
        const char* code;
        std::optional<int> number;
    };
    // 0 is a whole number but counts as nobody logged in, just like an empty code. "1.5" is
    // refused outright and not cut down to 1.
    for (const Case& c : {Case{"1", 1}, Case{"32767", 32767}, Case{"0", std::nullopt}, Case{"", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"1.5", std::nullopt}}) {
        session::TSirketBilgileri login;
        login.UserCode = QString::fromUtf8(c.code);
        EXPECT_EQ(loggedInUserNumber(login), c.number) << c.code;
    }
}

TEST(LoginState, theCaptionPutsFiftyTwoBlanksAfterTheCompanyName) {
    // The blanks are a fixed number and not padding to a fixed width: after the three letters of
    // ABC the program name starts at position 55, and a longer company name pushes it further
    // right.
    EXPECT_EQ(mainCaptionFor(QStringLiteral("ABC")), QStringLiteral("ABC") + QString(52, QLatin1Char(' ')) +
                                                         QStringLiteral("Zitra Narenciye Otomasyonu"));
    EXPECT_EQ(userStatusText(QStringLiteral("Ali")), QStringLiteral("Kullanıcı: Ali"));
}

}  // namespace
}  // namespace zitra::shell::test
