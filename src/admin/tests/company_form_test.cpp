/*
 * Drives the company window the way a clerk would, with typed codes, keys and clicks, then checks
 * what the fields show and what the company records hold. Each test starts on a freshly seeded
 * database with a newly opened window, and takeCode ends in Return because that makes the form
 * take up the code. Saving goes through btnKaydet or F2, deleting through btnSil or F3. The
 * prompter in the test context stands in for message boxes, so the answer to a question is
 * scripted before the key or click that raises it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "admin/companies.h"
#include "admin/company_form.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "form_fixture.h"
#include "testing/widget_helpers.h"

namespace zitra::admin {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

class CompanyFormTest : public ::testing::Test {
  protected:
    // The database is shared between tests, so it is reset before the window opens; otherwise the
    // form could start on companies an earlier test saved.
    void SetUp() override {
        fixtures::resetToSeed();
        // openWindow also hands the test database to run.context, so no test here sets it.
        form = fixtures::openWindow(createCompanyForm, run);
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(form.get(), QString::fromLatin1(name)); }
    void takeCode(const QString& code) {
        typeText(field("edtSIRKOD"), code);
        pressKey(field("edtSIRKOD"), Qt::Key_Return);
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Declared after run on purpose: members are destroyed in reverse order, so the window goes
    // before the context it was created with.
    std::unique_ptr<QWidget> form;
};

TEST_F(CompanyFormTest, aNewCompanyWithCodeAndNameGetsTheDefaults) {
    EXPECT_EQ(field("edtSIRKOD")->maxLength(), 3);
    // The code 002 is not among the seeded companies, so Return starts a new record and moves on
    // to the name.
    takeCode(QStringLiteral("002"));
    EXPECT_TRUE(field("edtADI")->hasFocus());
    typeText(field("edtADI"), QStringLiteral("Greyfurt Ltd. Şti."));
    pressKey(field("edtADI"), Qt::Key_Return);
    EXPECT_TRUE(field("edtADRES")->hasFocus());
    // Up steps back to the previous field, the opposite of Return.
    pressKey(field("edtADRES"), Qt::Key_Up);
    EXPECT_TRUE(field("edtADI")->hasFocus());
    pressKey(field("edtADI"), Qt::Key_F2);

    const auto company = findCompany(db, "002");
    ASSERT_TRUE(company);
    // Only the code and the name were typed; the four values after the name come from the new
    // record's defaults.
    EXPECT_EQ(company->value("ADI"), QStringLiteral("Greyfurt Ltd. Şti."));
    EXPECT_EQ(company->value("STOKKODUKONTROL"), QStringLiteral("KOD"));
    EXPECT_EQ(company->value("FATURACIKTISI"), QStringLiteral("LAZER"));
    EXPECT_EQ(company->value("PARA"), QStringLiteral("TL"));
    EXPECT_EQ(company->value("KASASTOK"), QStringLiteral("HAYIR"));
    // After a save the form empties itself and waits at the code field for the next company.
    EXPECT_EQ(field("edtSIRKOD")->text(), QString());
    EXPECT_TRUE(field("edtSIRKOD")->hasFocus());
    // The seeded company and 002 make two rows, so the grid was refreshed by the save without
    // reopening the window.
    EXPECT_EQ(shownRowCount(widget<QTableWidget>(form.get(), "grdSirket")), 2);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(CompanyFormTest, anExistingCodeShowsTheCompanyAndSavesItsChanges) {
    takeCode(QString::fromUtf8(zitra::testing::kCompany));
    EXPECT_EQ(field("edtADI")->text(), QString::fromUtf8(zitra::testing::kCompanyName));
    auto* warning = widget<QComboBox>(form.get(), "cmbSTOKUYARI");
    // The entry is looked up by its text, so the test does not depend on the list's order;
    // findText gives -1 for a missing entry, which would leave the box with nothing selected.
    warning->setCurrentIndex(warning->findText("EVET"));
    typeText(field("edtSEHIR"), QStringLiteral("Adana"));
    click(form.get(), "btnKaydet");

    const auto company = findCompany(db, "001");
    EXPECT_EQ(company->value("STOKUYARI"), QStringLiteral("EVET"));
    EXPECT_EQ(company->value("SEHIR"), QStringLiteral("Adana"));
    EXPECT_EQ(company->value("ADI"), QString::fromUtf8(zitra::testing::kCompanyName));
    // The count is still the single seeded company: saving a shown company changes its row and
    // adds none.
    EXPECT_EQ(listCompanies(db).size(), 1u);
}

TEST_F(CompanyFormTest, lettersCaseCountsAndALongCodeCannotBeTyped) {
    // Stored directly through saveCompany, so the upper-case code is already there when the
    // lower-case one is typed.
    Company upper = newCompany("ABC");
    upper.values["ADI"] = QStringLiteral("Büyük Harf");
    saveCompany(db, upper);
    // Four letters are typed into a field that holds three: the d is dropped and abc remains.
    typeText(field("edtSIRKOD"), QStringLiteral("abcd"));
    EXPECT_EQ(field("edtSIRKOD")->text(), QStringLiteral("abc"));
    pressKey(field("edtSIRKOD"), Qt::Key_Return);
    EXPECT_EQ(field("edtADI")->text(), QString());  // a new row, not "ABC"
}

TEST_F(CompanyFormTest, savingRefusesAMissingCodeOrName) {
    // Code and name are both empty here, yet only the code is complained of: it is checked first,
    // and saving stops there.
    click(form.get(), "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Lütfen Bir Şirket Kodu Giriniz."});
    EXPECT_TRUE(field("edtSIRKOD")->hasFocus());

    // messageTexts is compared as a whole list, so the first message has to be cleared before the
    // second refusal is checked.
    run.prompter.clearRecorded();
    takeCode(QStringLiteral("003"));
    pressKey(field("edtADI"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Lütfen Şirket Adını Giriniz."});
    EXPECT_TRUE(field("edtADI")->hasFocus());
    EXPECT_FALSE(findCompany(db, "003"));
}

TEST_F(CompanyFormTest, deletingAsksFirstAndTakesOnlyTheCompanyRow) {
    Company other = newCompany("004");
    other.values["ADI"] = QStringLiteral("Silinecek");
    saveCompany(db, other);
    // A user of company 004 is stored so that the last checks can show that deleting the company
    // does not take its users along.
    User user = newUser("004", "3");
    user.name = QStringLiteral("Kalan");
    saveUser(db, user);

    takeCode(QStringLiteral("004"));
    // Answering No must leave the row in place and the company on the form, since the second
    // attempt below deletes it without entering the code again.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::No);
    click(form.get(), "btnSil");
    EXPECT_TRUE(findCompany(db, "004"));

    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::Yes);
    pressKey(field("edtADI"), Qt::Key_F3);
    EXPECT_FALSE(findCompany(db, "004"));
    EXPECT_TRUE(findUser(db, "004", "3"));
    EXPECT_EQ(run.prompter.questions().back().title, QStringLiteral("Dikkat"));
    EXPECT_EQ(field("edtSIRKOD")->text(), QString());
}

TEST_F(CompanyFormTest, theCompanyOfTheOnlyAdministratorIsNotDeletedAndTheWindowSaysWhy) {
    takeCode(QString::fromUtf8(zitra::testing::kCompany));
    // The question is answered Yes, so what keeps the company is the administrator rule and not
    // the clerk's answer. The refusal arrives as a message after the question.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::Yes);
    click(form.get(), "btnSil");
    run.prompter.expectAllAnswered();
    EXPECT_EQ(
        run.prompter.messageTexts(),
        QStringList{"Şirket silinemez: başka bir şirkette yönetici (\"A\" yetkili kullanıcı) kalmıyor !"});
    EXPECT_TRUE(findCompany(db, QString::fromUtf8(zitra::testing::kCompany)));
    // A refused deletion leaves the company shown, while a successful one empties the form.
    EXPECT_EQ(field("edtADI")->text(), QString::fromUtf8(zitra::testing::kCompanyName));
}

TEST_F(CompanyFormTest, deletingActsOnTheCodeTypedEvenWhenTheFieldWasNotLeft) {
    // Two companies are stored so that deleting the wrong one would show: 005 has to go and 004
    // has to stay.
    for (const char* code : {"004", "005"}) {
        Company other = newCompany(QString::fromLatin1(code));
        other.values["ADI"] = QStringLiteral("Şirket ") + QString::fromLatin1(code);
        saveCompany(db, other);
    }
    takeCode(QStringLiteral("004"));
    // A code typed over the shown company, then F3 at once: the typed company is the one asked about.
    field("edtSIRKOD")->setFocus();
    // setText without Return leaves the form in between: 004 was the company last taken up, but
    // the field already reads 005.
    field("edtSIRKOD")->setText(QStringLiteral("005"));
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), session::Answer::Yes);
    pressKey(field("edtSIRKOD"), Qt::Key_F3);
    run.prompter.expectAllAnswered();
    EXPECT_FALSE(findCompany(db, "005"));
    EXPECT_TRUE(findCompany(db, "004"));

    // The code emptied over a shown company: nothing to delete is named, nothing goes.
    takeCode(QStringLiteral("004"));
    field("edtSIRKOD")->setFocus();
    field("edtSIRKOD")->clear();
    // Forgets the question from the first half, so that the empty question list below speaks for
    // this key press alone.
    run.prompter.clearRecorded();
    pressKey(field("edtSIRKOD"), Qt::Key_F3);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Lütfen Bir Şirket Kodu Giriniz."});
    EXPECT_TRUE(run.prompter.questions().isEmpty());
    EXPECT_TRUE(findCompany(db, "004"));
}

TEST_F(CompanyFormTest, aGridRowBecomesCurrentWithItsCode) {
    Company other = newCompany("005");
    other.values["ADI"] = QStringLiteral("Beşinci");
    saveCompany(db, other);
    // The company was saved past the open window, so the window is opened again to list it. The
    // reset destroys the old window first; a plain assignment would build the new one while the
    // old still stood.
    form.reset();
    form = fixtures::openWindow(createCompanyForm, run);
    auto* grid = widget<QTableWidget>(form.get(), "grdSirket");
    ASSERT_EQ(shownRowCount(grid), 2);
    // Rows count from 0, so row 1 is the second company, 005, after the seeded 001.
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(field("edtSIRKOD")->text(), QStringLiteral("005"));
    EXPECT_EQ(field("edtADI")->text(), QStringLiteral("Beşinci"));
}

}  // namespace
}  // namespace zitra::admin
