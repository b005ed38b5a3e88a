// The transport receipt window and the orchard report windows driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "contract_test_support.h"
#include "orchard/orchard_analysis_report.h"
#include "orchard/orchard_forms.h"
#include "orchard/producer_receipt_reports.h"
#include "orchard/transport_receipt_form.h"
#include "orchard/transport_receipts.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

// A double-click on a row's first cell, after the click a user's double-click starts with.
void doubleClickTransportRow(QTableView* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 0);
    // A row outside the visible part has no usable rectangle in the viewport, so it is scrolled
    // into view before its centre is worked out.
    grid->scrollTo(cell);
    const QPoint centre = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// Windows are opened by class name through the context's form registry, as the program does, and
// their questions and pick lists are answered by the prompter and pickers of the same context. An
// answer or pick has to be prepared before the key or click that asks for it.
class OrchardWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests use fixed keys such as slip 57 and region 4 and expect receipt numbers to
        // start at 1, so rows left by another test would break them.
        zitra::testing::clearTables({"nakliye", "kantargiris", "carihareket", "bolgetanimi", "firma",
                                     "mustahsilmakbuzu", "sozlesmebahce"});
        run.context.setDatabase(&database());
        auto& login = run.context.sirketBilgileri();
        // The login must carry the company the rows are inserted with, or the windows would find
        // none of them.
        login.SIRKOD = company();
        login.UserName = QStringLiteral("Yönetici");
        login.UserCode = QStringLiteral("1");
        // A fixed today keeps the date expectations stable: the analysis report, for example, must
        // open with 1 January 2026 as its first day.
        run.clock.setToday(QDate(2026, 12, 17));
        // Opening by class name works only for registered forms, so this comes before any test
        // opens one.
        registerOrchardForms(run.context.forms());
    }
    // Windows opened without an owner are deleted here, while run and its context still exist.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    static void activate(QWidget* shown) {
        QApplication::setActiveWindow(shown);
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    report_form::ReportForm* openReport(const char* className) {
        auto* form =
            qobject_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        // A gtest ASSERT cannot be used in a function that returns a value, so a wrong or unknown
        // class is recorded here and each caller stops on null with its own ASSERT_NE.
        EXPECT_NE(form, nullptr);
        return form;
    }

    zitra::testing::TestContext run;
};

TEST_F(OrchardWindowsTest, aSlipTakenIntoTheTransportReceiptIsCarriedAndCreditedOnceAndDeletedAgain) {
    database().exec("INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, NAKLIYE) VALUES (4, ?, 'KOZAN', 300)",
                    {company()});
    database().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 100, 'NAKLİYECİ')", {company()});
    // The slip names region 4, whose charge is 300. Its weights, 1250 and 1200, must not enter the
    // charge: taking the slip shows 300,00.
    database().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, CIKISTARIHI, PLAKA, MALKODU, "
        "MALADI, BOLGEKODU, BOLGEADI, NET, FIRESIZ) VALUES (?, 10, 57, '2026-12-01', '2026-12-01', "
        "'01 ABC 01', 'LMN', 'LİMON', 4, 'KOZAN', 1250, 1200)",
        {company()});
    QWidget* window = run.context.forms().openKept(QString::fromLatin1(kTransportReceiptClass));
    ASSERT_NE(window, nullptr);
    activate(window);
    // No receipt is stored yet, so the window offers number 1.
    EXPECT_EQ(field(window, "FISNO")->text(), "1");
    auto* slips = widget<QTableView>(window, "slipGrid");
    ASSERT_EQ(shownRowCount(slips), 1);
    slips->setCurrentIndex(slips->model()->index(0, 0));
    click(window, "takeSlip");
    EXPECT_EQ(field(window, "TOPLAMNAKLIYE")->text(), "300,00");
    EXPECT_EQ(field(window, "BOLGE")->text(), "KOZAN");

    // Saved without an account: one message and no closing, so the slip taken above is still in
    // the receipt for the second attempt.
    click(window, "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("Cari Hesap Seçmediniz")});
    // Cleared so that the check after the next save sees only the messages of that save.
    run.prompter.clearRecorded();
    run.pickers.expectPick("Tfirmag",
                           QVariantMap{{"FIRKOD", 100}, {"FIRMAADI", "NAKLİYECİ"}, {"HESAPTURU", 2}});
    // The key goes to the account box, and the row prepared for "Tfirmag" fills in the account
    // that was missing.
    field(window, "FIRMAADI")->setFocus();
    pressKey(field(window, "FIRMAADI"), Qt::Key_F11);
    click(window, "Kaydet");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    // The slip is marked with its own entry code, 57, not with a simple yes or 1.
    EXPECT_EQ(database().scalar("SELECT NAKLIYEKONTROL FROM kantargiris WHERE GIRISKODU = 57").toInt(), 57);
    // The count covers type, account and amount together, so a second credit or a credit with
    // another amount fails the test.
    EXPECT_EQ(database()
                  .scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '402' AND FIRKOD = 100 "
                          "AND ALACAK = 300")
                  .toInt(),
              1);
    EXPECT_EQ(shownRowCount(slips), 0) << "the carried slip is offered no more";
    // After the save the window already stands on a new receipt, number 2. The first "Sil" below
    // therefore has nothing stored to delete, even with the question answered Yes.
    EXPECT_EQ(field(window, "FISNO")->text(), "2");

    // Sil on a new receipt deletes nothing; on a loaded one it undoes the receipt.
    run.prompter.expectQuestion("Kaydı Silmek", session::Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(transportReceipts(database(), company()).size(), 1u);
    auto* receipts = widget<QTableView>(window, "receiptGrid");
    ASSERT_EQ(shownRowCount(receipts), 1);
    // The double-click loads receipt 1 into the window, so the same button now acts on a stored
    // receipt.
    doubleClickTransportRow(receipts, 0);
    EXPECT_EQ(field(window, "FISNO")->text(), "1");
    run.prompter.expectQuestion("Kaydı Silmek", session::Answer::Yes);
    click(window, "Sil");
    EXPECT_TRUE(transportReceipts(database(), company()).empty());
    // Deleting takes back all that the save did: the mark returns to 0, the credit is removed and
    // the slip is offered again.
    EXPECT_EQ(database().scalar("SELECT NAKLIYEKONTROL FROM kantargiris WHERE GIRISKODU = 57").toInt(), 0);
    EXPECT_EQ(database().scalar("SELECT COUNT(*) FROM carihareket").toInt(), 0);
    EXPECT_EQ(shownRowCount(slips), 1);
}

TEST_F(OrchardWindowsTest, theDeclarationAsksForAFruitAndListsEachReceiptOfTheMonth) {
    for (int number : {1, 2}) {
        // The day is 16 + number - 1, so receipt 1 falls on 16 December and receipt 2 on 17
        // December, which is the fixture's today.
        database().exec(
            "INSERT INTO mustahsilmakbuzu (SIRKOD, MAKNO, TARIH, ADISOYADI, MALADI, BAGKURTUTARI) "
            "VALUES (?, ?, ?, 'ALİ', 'LİMON', ?)",
            {company(), number, QDate(2026, 12, 16 + number - 1), number * 10.0});
    }
    report_form::ReportForm* form = openReport(kPremiumDeclarationClass);
    ASSERT_NE(form, nullptr);
    // Pressed before a fruit is chosen: the report must refuse with its message.
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("Lütfen Meyve Seçiniz")});
    run.prompter.clearRecorded();
    // The box takes no typing, so the fruit is chosen through the pick list that F11 opens.
    EXPECT_TRUE(field(form, "fruit")->isReadOnly());
    run.pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "LMN"}, {"ADI", "LİMON"}});
    field(form, "fruit")->setFocus();
    pressKey(field(form, "fruit"), Qt::Key_F11);
    // Only the first day is set. The last day keeps its opening value, which must reach 17
    // December for the second receipt to be listed.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(QDate(2026, 12, 1));
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 2u);
    // The month's name and the year are given to the printed summary as text, here for a range
    // inside December 2026.
    EXPECT_EQ(form->summary().value("AY").toString(), "ARALIK");
    EXPECT_EQ(form->summary().value("YIL").toString(), "2026");
    // Ending on 15 December leaves out both receipts, the earliest being of the 16th, so the
    // report says nothing was found.
    widget<zitra::ui::DateBox>(form, "toDate")->setDate(QDate(2026, 12, 15));
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QString::fromUtf8("Belirtilen Tarih Aralığında Bilgi Bulunamadı")});
}

TEST_F(OrchardWindowsTest, theAnalysisWithEmptyBoundsListsEveryContractAndShowsTheBounds) {
    // A lump-sum contract: the unit price is 0 and the total is 100000.
    database().exec(
        "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, FIRMAADI, MALKODU, MALADI, MIKTAR, FIYAT, "
        "TUTAR) "
        "VALUES (?, 1, 100, 'ÜRETİCİ', 'ÜZÜM', 'ÜZÜM', 50000, 0, 100000)",
        {company()});
    report_form::ReportForm* form = openReport(kOrchardAnalysisClass);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2026, 1, 1));
    EXPECT_TRUE(widget<QRadioButton>(form, "criterion1")->isChecked()) << "Kabala preselected";
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    // No slips are stored, so the whole contracted quantity of 50000 is still to come.
    EXPECT_EQ(form->rows()[0].value("KALAN").toDouble(), 50000);
    // Upper bounds left empty are filled in with the values the listing ran with, so the user sees
    // the range; account 100 lies well below 999999999.
    EXPECT_EQ(field(form, "stockTo")->text(), QString::fromUtf8("şşşşşşşşşşşşş"));
    EXPECT_EQ(field(form, "accountTo")->text(), "999999999");
    EXPECT_EQ(form->summary().value("KRITER").toString(), QString::fromUtf8("KABALA SÖZLEŞMESİ"));
    // The same contract and bounds under the other criterion list nothing, so the choice really
    // filters the contracts.
    widget<QRadioButton>(form, "criterion0")->setChecked(true);
    click(form, "Listele");
    EXPECT_TRUE(form->rows().empty());
}

}  // namespace
}  // namespace zitra::orchard
