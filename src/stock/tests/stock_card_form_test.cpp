#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "stock/stock_card_form.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::stock;
using zitra::stock::test::makeContext;
using zitra::stock::test::stockValue;
using zitra::testing::widget;

namespace {

QLineEdit* field(QWidget* card, const char* column) {
    return widget<QLineEdit>(card, column);
}

TEST(StockCardForm, aUserCreatesACardWithItsProposedCodeAndOpeningStock) {
    auto run = makeContext("KOD");
    StockCardForm card(run->context);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    EXPECT_EQ(card.proposalLabel()->text(), "1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.codeField()->text(), "1");
    EXPECT_EQ(widget<QComboBox>(&card, "BIRIM")->currentText(), "ADET");
    zitra::testing::typeText(field(&card, "ADI"), "elma");
    zitra::testing::typeText(field(&card, "KDV"), "18");
    widget<QComboBox>(&card, "KDVD")->setCurrentText("Dahil");
    zitra::testing::typeText(field(&card, "ALISFIYAT"), "50");
    zitra::testing::typeText(field(&card, "REZERV"), "20");
    EXPECT_EQ(field(&card, "SFIYAT1TEMP")->text(), "60");
    zitra::testing::replaceText(field(&card, "SFIYAT1TEMP"), "75");
    field(&card, "REZERV")->setFocus();
    field(&card, "OTV")->setFocus();
    EXPECT_EQ(field(&card, "REZERV")->text(), "50");
    EXPECT_EQ(field(&card, "ADI")->text(), "ELMA");
    card.openingGrid()->item(0, 0)->setText("50");
    ASSERT_EQ(card.openingLines().size(), 1);
    zitra::testing::pressKey(field(&card, "ADI"), Qt::Key_F2);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(stockValue("1", "GIRMIK"), 50);
    EXPECT_NEAR(stockValue("1", "SFIYAT1"), 75 / 1.18, 1e-9);
    EXPECT_DOUBLE_EQ(stockValue("1", "USDALIS"), 50 / 1.18);
    EXPECT_EQ(card.codeField()->text(), "") << "the card starts empty again";
    EXPECT_EQ(card.proposalLabel()->text(), "2");
}

TEST(StockCardForm, aTypedCodeOnFileLoadsThatCardAndMovementsLockTheCode) {
    auto run = makeContext();
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, GIRMIK, SFIYAT1TEMP) VALUES (?, 'E1', 'ELMA', 'KG', 4, "
        "3)",
        {zitra::stock::test::company()});
    StockCardForm card(run->context);
    card.show();
    zitra::testing::typeText(card.codeField(), "E1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(field(&card, "ADI")->text(), "ELMA");
    EXPECT_FALSE(card.codeField()->isEnabled());
    zitra::testing::click(&card, "Vazgec");
    EXPECT_TRUE(run->prompter.questions().isEmpty());
}

TEST(StockCardForm, aSaveRefusedForEqualUnitsEmptiesTheThirdUnit) {
    auto run = makeContext();
    StockCardForm card(run->context);
    zitra::testing::typeText(card.codeField(), "E1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    zitra::testing::typeText(field(&card, "ADI"), "ELMA");
    zitra::testing::typeText(field(&card, "SFIYAT1TEMP"), "5");
    widget<QComboBox>(&card, "2BIRIM")->setCurrentText("KOLI");
    widget<QComboBox>(&card, "3BIRIM")->setCurrentText("KOLI");
    zitra::testing::typeText(field(&card, "3BIRIMMIKTAR"), "12");
    zitra::testing::click(&card, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"3. birim 2. birimle aynı olamaz"});
    EXPECT_EQ(widget<QComboBox>(&card, "3BIRIM")->currentText(), "");
    EXPECT_EQ(field(&card, "3BIRIMMIKTAR")->text(), "");
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
}

}  // namespace
