/*
 * Works the campaign card with keys and clicks and checks the fields, the focus, the messages and
 * the kampanya table. SetUp stores two items and one account and opens an active, empty form.
 * Typing a code and leaving the field fills in the item, Kaydet saves it, and Enter on a listed
 * row loads that campaign back. The number in Edit1 separates the two states: while it is empty a
 * save inserts and a delete does nothing, and once a campaign is picked both act on its row. After
 * a successful save the form is empty again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "db/change_counter.h"
#include "stock/campaign_form.h"
#include "stock/campaigns.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

class CampaignFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        run->clock.setToday(QDate(2026, 12, 17));
        // The tests count all the rows of kampanya, so it has to start empty.
        zitra::testing::clearTables({"kampanya", "firma"});
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, BARKODU, ADI, SFIYAT1) VALUES (?, 'A1', 8690001, 'ELMA', 4.5), "
            "(?, 'B1', 8690002, 'ARMUT', 3)",
            {company(), company()});
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 320, 'MARKET A.Ş.')", {company()});
        registerCampaignForm(run->context.forms());
        window = run->context.forms().open(QString::fromLatin1(kCampaignCardClass));
        // A failed ASSERT in SetUp skips the test body, so no test works on a null window.
        ASSERT_NE(window, nullptr);
        activate(window);
    }
    // Leaving a field looks its value up, as it does for a user in the active window.
    static void activate(QWidget* shown) {
        QApplication::setActiveWindow(shown);
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    // The form goes before run, whose context it was opened from.
    void TearDown() override { delete window.data(); }
    db::Database& db() { return zitra::testing::testDatabase(); }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(window, name); }
    QTableView* grid() { return widget<QTableView>(window, "DBGrid1"); }
    int stored() { return db().scalar("SELECT COUNT(*) FROM kampanya").toInt(); }
    // Types an item's code and moves on with Enter, as a user starting a campaign does.
    void typeItem(const char* code) {
        typeText(field("MALKODU"), code);
        pressKey(field("MALKODU"), Qt::Key_Return);
    }
    // Deletes by key instead of setting the text, so the field sees the same editing as from a
    // user.
    static void clearField(QLineEdit* edit) {
        edit->setFocus();
        edit->selectAll();
        pressKey(edit, Qt::Key_Delete);
    }
    // Enter on a listed row loads that campaign into the fields and its number into Edit1, so the
    // next save rewrites it and a delete has something to remove.
    void pickListedRow(int row) {
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
        grid()->setFocus();
        pressKey(grid(), Qt::Key_Return);
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(CampaignFormTest, aNewCampaignStartsTodayForTheWholeDayAndTakesTheItemFromItsCode) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KAMPANYA TANITIM KARTI"));
    EXPECT_EQ(field("TARIH")->text(), "17.12.2026");
    EXPECT_EQ(field("BASLANGICTARIHI")->text(), "17.12.2026");
    EXPECT_EQ(field("BITISTARIHI")->text(), "17.12.2026");
    EXPECT_EQ(field("BSAAT")->text(), "00:01:00");
    EXPECT_EQ(field("SSAAT")->text(), "23:59:59");
    EXPECT_TRUE(field("Edit1")->isReadOnly());
    EXPECT_TRUE(field("Edit1")->text().isEmpty());
    // Enter walks through the fields: from the entry date to the item's code, and from there, once
    // the item is found, to the barcode.
    pressKey(field("TARIH"), Qt::Key_Return);
    typeItem("A1");
    EXPECT_EQ(field("MALADI")->text(), "ELMA");
    EXPECT_EQ(field("BARKODU")->text(), "8690001");
    // The card's price 4.5 is shown with a decimal comma and two decimals, but stored below as the
    // plain number.
    EXPECT_EQ(field("FIYATI")->text(), "4,50");
    EXPECT_TRUE(field("BARKODU")->hasFocus());

    click(window, "Kaydet");
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty());
    ASSERT_EQ(stored(), 1);
    EXPECT_EQ(db().scalar("SELECT FIYATI FROM kampanya").toDouble(), 4.5);
    EXPECT_EQ(db().scalar("SELECT BSAAT FROM kampanya").toTime(), QTime(0, 1));
    EXPECT_EQ(shownRowCount(grid()), 1);
    // The emptied code field and the focus back on the entry date show that the form is ready for
    // the next campaign.
    EXPECT_TRUE(field("MALKODU")->text().isEmpty());
    EXPECT_TRUE(field("TARIH")->hasFocus());
}

TEST_F(CampaignFormTest, enterStaysInAnEmptyItemOrPriceField) {
    pressKey(field("TARIH"), Qt::Key_Return);
    pressKey(field("MALKODU"), Qt::Key_Return);
    EXPECT_TRUE(field("MALKODU")->hasFocus());
    typeItem("B1");
    pressKey(field("BARKODU"), Qt::Key_Return);
    pressKey(field("MALADI"), Qt::Key_Return);
    // The lookup of B1 has filled in its price of 3. It is cleared so that Enter meets an empty
    // price.
    clearField(field("FIYATI"));
    pressKey(field("FIYATI"), Qt::Key_Return);
    EXPECT_TRUE(field("FIYATI")->hasFocus());
    typeText(field("FIYATI"), "2.5");
    pressKey(field("FIYATI"), Qt::Key_Return);
    // Unlike the code and the price, an empty discount lets Enter pass on to the start date.
    pressKey(field("ISK"), Qt::Key_Return);
    EXPECT_TRUE(field("BASLANGICTARIHI")->hasFocus());
}

TEST_F(CampaignFormTest, aPriceTypedWithADecimalCommaIsSavedWithItsDecimals) {
    typeItem("A1");
    replaceText(field("FIYATI"), "1,5");
    // The text stays as typed while the price has the focus; the two decimals seen after a lookup
    // are not added yet.
    EXPECT_EQ(field("FIYATI")->text(), "1,5");
    click(window, "Kaydet");
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join('|').toStdString();
    ASSERT_EQ(stored(), 1);
    // The comma counts as the decimal mark: 1.5 is stored, not 15.
    EXPECT_EQ(db().scalar("SELECT FIYATI FROM kampanya").toDouble(), 1.5);
}

TEST_F(CampaignFormTest, aPriceWithTwoDecimalMarksIsRefusedWithTheNumberFieldMessage) {
    typeItem("A1");
    replaceText(field("FIYATI"), "1,5.3");
    click(window, "Kaydet");
    ASSERT_EQ(run->prompter.messageTexts().size(), 1);
    EXPECT_TRUE(
        run->prompter.messageTexts().front().contains(QString::fromUtf8("\"1,5.3\" Geçerli Bir Sayı Değil")))
        << run->prompter.messageTexts().front().toStdString();
    // A figure that cannot be read stops the save altogether. Neither 1.5 nor 1.53 may be stored
    // from it.
    EXPECT_EQ(stored(), 0);
}

TEST_F(CampaignFormTest, neitherPriceNorDiscountIsRefusedAndAStartBeforeTheEntryDateToo) {
    typeItem("A1");
    clearField(field("FIYATI"));
    click(window, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Fiyat  yada indirim Oranı Boş"});
    EXPECT_TRUE(field("FIYATI")->hasFocus());
    // The discount satisfies the first rule on its own, so the next save gets as far as the check
    // of the dates.
    typeText(field("ISK"), "15");
    // These digits give 16.12.2026, one day before the entry date of 17.12.2026.
    replaceText(field("BASLANGICTARIHI"), "16122026");
    click(window, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts().last(),
              QStringLiteral("Tarih  Kampanya Başlangıç Tarihinden  Büyük  Olamaz"));
    EXPECT_TRUE(field("TARIH")->hasFocus());
    EXPECT_EQ(stored(), 0);
    // A refusal leaves the form filled, so the user can correct it without typing the item again.
    EXPECT_EQ(field("MALADI")->text(), "ELMA");
}

TEST_F(CampaignFormTest, savingAPickedCampaignUpdatesItAndAfterAResetInsertsANewNumber) {
    typeItem("A1");
    click(window, "Kaydet");
    const qlonglong first = db().scalar("SELECT KODU FROM kampanya").toLongLong();
    pickListedRow(0);
    EXPECT_EQ(field("Edit1")->text(), QString::number(first));
    EXPECT_EQ(field("MALADI")->text(), "ELMA");
    replaceText(field("FIYATI"), "3.25");
    click(window, "Kaydet");
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(db().scalar("SELECT FIYATI FROM kampanya WHERE KODU = ?", {first}).toDouble(), 3.25);
    // The rewriting save also empties the number. If it stayed, the next campaign would overwrite
    // this one instead of getting its own row.
    EXPECT_TRUE(field("Edit1")->text().isEmpty());

    typeItem("B1");
    click(window, "Kaydet");
    EXPECT_EQ(stored(), 2);
    EXPECT_GT(db().scalar("SELECT MAX(KODU) FROM kampanya").toLongLong(), first);
}

TEST_F(CampaignFormTest, deletingAsksAndAnUnsavedCampaignDeletesNothing) {
    typeItem("A1");
    click(window, "Kaydet");
    // The save has emptied the form, so there is no number to delete. The question is still
    // answered with Yes, and the stored campaign must survive it.
    run->prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(stored(), 1);
    pickListedRow(0);
    // Now a campaign is picked, and the answer alone decides: No keeps the row and the Yes below
    // removes it.
    run->prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::No);
    click(window, "Sil");
    EXPECT_EQ(stored(), 1);
    run->prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(shownRowCount(grid()), 0);
}

TEST_F(CampaignFormTest, theBarcodeAndThePickListsFillTheItemAndTheAccount) {
    typeText(field("BARKODU"), "8690002");
    // Moving the focus away is what starts the lookup of the typed barcode.
    field("FIYATI")->setFocus();
    EXPECT_EQ(field("MALKODU")->text(), "B1");
    EXPECT_EQ(field("MALADI")->text(), "ARMUT");

    // The answer has to be set before F11 is pressed, since the key asks the pick list at once.
    run->pickers.expectPick(
        "Tstoklist", QVariantMap{{"KODU", "A1"}, {"BARKODU", 8690001.0}, {"ADI", "ELMA"}, {"SFIYAT1", 4.5}});
    pressKey(field("MALADI"), Qt::Key_F11);
    EXPECT_EQ(field("MALKODU")->text(), "A1");
    EXPECT_EQ(field("FIYATI")->text(), "4,50");

    typeText(field("FIRKOD"), "320");
    field("TARIH")->setFocus();
    EXPECT_EQ(field("FIRMAADI")->text(), "MARKET A.Ş.");
    // Account 321 is not in the firma table, so BAKKAL can reach the stored campaign only from the
    // picked row.
    run->pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 321.0}, {"FIRMAADI", "BAKKAL"}});
    pressKey(field("FIRKOD"), Qt::Key_F11);
    click(window, "Kaydet");
    EXPECT_EQ(db().scalar("SELECT FIRMAADI FROM kampanya WHERE FIRKOD = 321").toString(), "BAKKAL");
}

TEST_F(CampaignFormTest, aCampaignOpenInTwoWindowsIsSavedByTheFirstAndRefusedToTheSecond) {
    typeItem("A1");
    click(window, "Kaydet");
    QWidget* other = run->context.forms().open(QString::fromLatin1(kCampaignCardClass));
    ASSERT_NE(other, nullptr);
    activate(other);
    auto* otherGrid = widget<QTableView>(other, "DBGrid1");
    otherGrid->setCurrentIndex(otherGrid->model()->index(0, 0));
    otherGrid->setFocus();
    // The second window loads the campaign now, before the first one saves it, and so holds the
    // older state of the row.
    pressKey(otherGrid, Qt::Key_Return);
    activate(window);
    pickListedRow(0);
    replaceText(field("FIYATI"), "1");
    click(window, "Kaydet");
    activate(other);
    replaceText(widget<QLineEdit>(other, "ISK"), "20");
    // The row has been saved since this window loaded it. Writing would put the old price back
    // over the 1 just stored, so the save is refused.
    click(other, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts().last(), db::staleWindowMessage());
    EXPECT_EQ(run->prompter.messages().last().title, "Dikkat");
    EXPECT_EQ(widget<QLineEdit>(other, "ISK")->text(), "20") << "the refused window keeps what was typed";
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(db().scalar("SELECT ISK FROM kampanya").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT FIYATI FROM kampanya").toDouble(), 1);
    // The fixture deletes only its own window; this one has to go here, while run still exists.
    delete other;
}

}  // namespace
}  // namespace zitra::stock::test
