/*
 * Opens the company parameters window on the sirket table and compares what it shows, what it
 * stores and what it leaves in the login state. SetUp gives company 001 known values, keeps 002 as
 * the one other company and loads the session with an outdated name. Window tests call open()
 * themselves, so that they can change the session or add a trigger first. A save is judged by the
 * row, read with stored(), and by run.session.SirketBilgileri. The store test at the end calls
 * saveCompanyParameters without a window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "shell/company_parameters.h"
#include "shell/company_parameters_form.h"
#include "shell/shell_windows.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::widget;

class CompanyParametersWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Row 001 is updated in place and its ADI is left alone, since tests compare that name
        // with kCompanyName.
        db.exec(
            "UPDATE sirket SET PARA = 'TL', STOKKODUKONTROL = 'KOD', FATURACIKTISI = 'LAZER', "
            "STOKUYARI = 'HAYIR', USER = 'HAYIR' WHERE SIRKOD = '001'");
        db.exec("DELETE FROM sirket WHERE SIRKOD <> '001'");
        db.exec("INSERT INTO sirket (SIRKOD, ADI, PARA) VALUES ('002', 'Öteki Şirket', 'EURO')");
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = kCompany;
        run.session.SirketBilgileri.PARA = "TL";
        // Differs from the ADI of the row, so a test can tell whether a save refreshed the name in
        // the session.
        run.session.SirketBilgileri.CompanyName = "eski ad";
    }
    // The trigger refuses every update of sirket, so if it stayed, the UPDATE in the next SetUp
    // would fail.
    void TearDown() override { db.execStatic("DROP TRIGGER IF EXISTS sirket_refuses_writes"); }

    QPointer<QWidget> open() {
        registerShellWindows(run.context.forms());
        return run.context.forms().open(kCompanyParametersClass);
    }
    QComboBox* box(QWidget* form, const char* column) { return widget<QComboBox>(form, column); }
    QString stored(const char* column, const char* company = "001") {
        // The column name goes into the text because it cannot be bound, and the company code is
        // bound.
        return db.scalar(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ?").arg(column), {company})
            .toString();
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
};

TEST_F(CompanyParametersWindow, showsOnlyTheLoggedInCompanysRow) {
    QPointer<QWidget> form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Şirket Parametre Bilgileri");
    EXPECT_EQ(widget<QLineEdit>(form, "ADI")->text(), zitra::testing::kCompanyName);
    EXPECT_TRUE(widget<QLineEdit>(form, "ADI")->isReadOnly());
    EXPECT_EQ(box(form, "PARA")->currentText(), "TL");
    EXPECT_EQ(box(form, "STOKKODUKONTROL")->currentText(), "KOD");
    EXPECT_EQ(box(form, "STOKKODUKONTROL")->count(), 4);
    EXPECT_EQ(box(form, "FATURACIKTISI")->lineEdit()->maxLength(), 10);  // the column's width
    form->close();
}

TEST_F(CompanyParametersWindow, tamamWritesTheRowAndThenTheLoginState) {
    QPointer<QWidget> form = open();
    box(form, "PARA")->setEditText("USD");
    box(form, "STOKKODUKONTROL")->setEditText("BARKOD");
    box(form, "STOKUYARI")->setEditText("EVET");
    box(form, "USER")->setEditText("EVET");
    click(form, "Tamam");

    // A closed window may already be deleted, which makes the pointer null. The null test has to
    // come first, so that isVisible() is not called on it.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(stored("PARA"), "USD");
    EXPECT_EQ(stored("STOKKODUKONTROL"), "BARKOD");
    EXPECT_EQ(stored("PARA", "002"), "EURO");  // no other company is touched
    const auto& login = run.session.SirketBilgileri;
    EXPECT_EQ(login.PARA, "USD");
    EXPECT_EQ(login.STOKUYARI, "EVET");
    // The column USER arrives in the session under the name SirketUSER.
    EXPECT_EQ(login.SirketUSER, "EVET");
    // The user did not touch the name, yet it changes from "eski ad" to the stored one, so a save
    // refreshes more of the session than the edited boxes.
    EXPECT_EQ(login.CompanyName, zitra::testing::kCompanyName);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(CompanyParametersWindow, f2SavesAsTamamDoes) {
    QPointer<QWidget> form = open();
    box(form, "PARA")->setEditText("EURO");
    // The key goes to the window itself and not to one of its boxes.
    pressKey(form, Qt::Key_F2);
    EXPECT_EQ(stored("PARA"), "EURO");
    EXPECT_EQ(run.session.SirketBilgileri.PARA, "EURO");
}

TEST_F(CompanyParametersWindow, aFailedWriteLeavesTheLoginStateAndTheWindowAsTheyWere) {
    // Created after SetUp has run, because SetUp's own UPDATE would be refused as well.
    db.execStatic(
        "CREATE TRIGGER sirket_refuses_writes BEFORE UPDATE ON sirket FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'yazma reddedildi'");
    QPointer<QWidget> form = open();
    box(form, "PARA")->setEditText("USD");
    click(form, "Tamam");

    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().front().text.contains("yazma reddedildi"));
    // Both session values would differ if the login state were written before the row, or in spite
    // of the failure: PARA would be "USD" and the name that of the row.
    EXPECT_EQ(run.session.SirketBilgileri.PARA, "TL");
    EXPECT_EQ(run.session.SirketBilgileri.CompanyName, "eski ad");
    EXPECT_EQ(stored("PARA"), "TL");
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // The typed value stays in the box, so the user can try again without entering it anew.
    EXPECT_EQ(box(form, "PARA")->currentText(), "USD");
    form->close();
}

TEST_F(CompanyParametersWindow, cikisDropsTheChanges) {
    QPointer<QWidget> form = open();
    box(form, "PARA")->setEditText("USD");
    click(form, "Cikis");
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(stored("PARA"), "TL");
    EXPECT_EQ(run.session.SirketBilgileri.PARA, "TL");
}

TEST_F(CompanyParametersWindow, aMissingCompanyRowShowsEmptyBoxesAndRefusesTamam) {
    // SetUp leaves only 001 and 002 in sirket, so 009 has no row to load.
    run.session.SirketBilgileri.SIRKOD = "009";
    QPointer<QWidget> form = open();
    EXPECT_EQ(widget<QLineEdit>(form, "ADI")->text(), "");
    EXPECT_EQ(box(form, "PARA")->currentText(), "");
    box(form, "PARA")->setEditText("USD");
    click(form, "Tamam");

    // With no row the name box stays empty, and the refusal asks for the name although the user
    // only set PARA.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Lütfen Şirket Adını Giriniz."});
    EXPECT_EQ(stored("PARA"), "TL");
    EXPECT_EQ(stored("PARA", "002"), "EURO");
    EXPECT_EQ(run.session.SirketBilgileri.PARA, "TL");
    form->close();
}

TEST(CompanyParametersStore, savingARowThatIsGoneWritesNothing) {
    auto& db = zitra::testing::testDatabase();
    CompanyParameters parameters;
    parameters.ADI = "X";
    parameters.PARA = "USD";
    // False tells the caller that no row matched. The count below shows that the save did not
    // insert one in its place.
    EXPECT_FALSE(saveCompanyParameters(db, "zz9", parameters));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sirket WHERE SIRKOD = 'zz9'").toInt(), 0);
}

}  // namespace
