// The fruit and crate report windows driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing/fruit_report_forms.h"
#include "weighing/fruit_reports.h"
#include "weighing_test_support.h"

namespace zitra::weighing {

using test::db;
using test::kCompany;

namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Opens the report forms through the form registry and works them by typed codes, clicks and keys.
// The forms read the same database the tests query directly, so a figure can be checked both in
// the grid and in the stored row.
class FruitReportWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kantargiris", "carihareket", "nakliye", "firma", "hesapturu", "stok"});
        run.context.setDatabase(&db());
        run.context.sirketBilgileri().SIRKOD = kCompany;
        run.context.sirketBilgileri().CompanyName = QStringLiteral("TEST NARENCİYE");
        // The clock is fixed on the last day of November 2026, which keeps the forms independent
        // of the real date; the seeded slips and the payment are from that month.
        run.clock.setNow(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
        registerFruitReportForms(run.context.forms());
        db().exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, 'MÜSTAHSİL')", {kCompany});
        db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'LMN', 'LİMON')", {kCompany});
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 100, 'ÜRETİCİ', 'Aktif')",
                  {kCompany});
        // Both slips are stored with a net of 1000, although gross 1000 less tare 400 is at most
        // 600. A recomputed slip therefore shows a different net, and an untouched one keeps 1000.
        for (int code = 1; code <= 2; ++code)
            db().exec(
                "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, FIRKOD, FIRMAADI, MALKODU, GIRISTARIHI, "
                "NET, FIRESIZ, TUTAR, HESAPTURU, KASAMIKTARI, CIKANKASA, KASADARA, BURUT, DARA, FIYAT) "
                "VALUES "
                "(?, 10, ?, 100, 'ÜRETİCİ', 'LMN', '2026-11-03', 1000, 1000, 1500, 1, 10, 4, 2, 1000, 400, "
                "1)",
                {kCompany, code});
        // A payment of 1000 against the two slips' 3000, so the balance differs from the fruit
        // value.
        db().exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, ISLEMTURU, TARIH, TUTAR, MALKODU, HESAPTURU) "
            "VALUES (?, 100, 'ÜRETİCİ', '23', '2026-11-05', 1000, 'LMN', 1)",
            {kCompany});
    }
    // The tests keep plain pointers to the forms and never delete them, so the cleanup is done
    // here, including after a failed assertion.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    // Returns the form once its window is active, because the key presses and focus changes that
    // follow need an active window.
    report_form::ReportForm* open(const char* className) {
        auto* form =
            dynamic_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_NE(form, nullptr);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    // Enters a code as a user does. The Return matters: it is what resolves the code and fills the
    // name box beside it, such as typeName for type 1.
    static void typeCode(QWidget* form, const char* box, const QString& text) {
        auto* field = widget<QLineEdit>(form, box);
        field->setFocus();
        field->setText(text);
        pressKey(field, Qt::Key_Return);
    }

    zitra::testing::TestContext run;
};

TEST_F(FruitReportWindows, theCumulativesClosingRowIsShownButLeftOutOfTheFooter) {
    report_form::ReportForm* form = open(kFruitCumulativeReportClass);
    // The required fields are checked one at a time: the missing account type is reported first,
    // and the missing fruit only after the type has been given.
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Hesap Türünü Belirtmediniz"});
    typeCode(form, "type", "1");
    EXPECT_EQ(widget<QLineEdit>(form, "typeName")->text(), "MÜSTAHSİL");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), "Malzeme Adı Belirtmediniz");
    typeCode(form, "fruit", "LMN");
    typeCode(form, "producer", "1");
    click(form, "Listele");
    QTableView* grid = form->grid();
    // One row for the single producer and one closing row for the account type.
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 1, 2), QString::fromUtf8(kClosingRowName));
    // Kalan of the producer: 3000 - 1000, paid transport none.
    EXPECT_EQ(widget<QLabel>(form, "footer_KALAN")->text(), "2.000,00");
    // Two slips of 1500 each. The closing row repeats the same sum, so counting it in the footer
    // would give 6.000,00.
    EXPECT_EQ(widget<QLabel>(form, "footer_MALBEDELI")->text(), "3.000,00");
    EXPECT_EQ(form->summary().value("MEYVETOPLAMI").toDouble(), 3000);
}

TEST_F(FruitReportWindows, theFruitAccountRefusesATextCodeAndRecomputesItsSlipsAtANewWasteRate) {
    report_form::ReportForm* form = open(kFruitAccountReportClass);
    auto* account = widget<QLineEdit>(form, "account");
    // The code is set without Return, so it is the listing itself that has to refuse the text; no
    // rows may be loaded.
    account->setText("12A");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'12A' geçerli bir tam sayı değil"});
    EXPECT_TRUE(form->rows().empty());

    typeCode(form, "account", "100");
    EXPECT_EQ(widget<QLineEdit>(form, "accountName")->text(), "ÜRETİCİ");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    ASSERT_NE(form->totalsGrid(), nullptr);
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 6), "2.000,00");

    // Enter on a slip settles its crates: 10 in, 4 out of 2 kg each.
    form->grid()->setFocus();
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    pressKey(form->grid(), Qt::Key_Return);
    // Six crates of 2 kg stayed behind, so the net is 1000 - 400 - 12 = 588. Slip 2 keeps its old
    // 1000, which shows that Enter settles the current row and no other.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 1").toDouble(), 588);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 1000);
    EXPECT_EQ(shownText(form->grid(), 0, 15), "588");

    // A crate count corrected in the grid is stored when Enter recomputes the row: 10 in, 10 out.
    zitra::testing::typeIntoCell(form->grid(), 1, 26, "10");
    EXPECT_EQ(shownText(form->grid(), 1, 26), "10");
    // Enter works on the current row, so the second slip is made current again after the cell
    // edit.
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    pressKey(form->grid(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CIKANKASA FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 10);
    // With 10 crates in and 10 out there is no crate weight to take off: 1000 - 400 = 600.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 600);
    // Text typed into a number cell is refused by the cell.
    zitra::testing::typeIntoCell(form->grid(), 1, 12, "abc");
    // The rejected text leaves the former value in place, shown with a dot for thousands.
    EXPECT_EQ(shownText(form->grid(), 1, 12), "1.000");

    // The rate applies to the listed slips as a whole and needs no selected row. An empty rate is
    // refused with a message before anything is computed.
    QAction* rate = widget<QAction>(form, "Hesapla");
    rate->trigger();
    EXPECT_EQ(run.prompter.messageTexts().last(), "Fire Oranı Alanı Boş");
    widget<QLineEdit>(form, "fire")->setText("10");
    rate->trigger();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris WHERE FIREORANI = 10").toInt(), 2);
    // The second slip's net is 600 after its recount, and 10 percent waste leaves 540. The
    // tolerance allows for rounding in the percentage.
    EXPECT_NEAR(db().scalar("SELECT FIRESIZ FROM kantargiris WHERE GIRISKODU = 2").toDouble(), 540, 1e-9);
}

}  // namespace
}  // namespace zitra::weighing
