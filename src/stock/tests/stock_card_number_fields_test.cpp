/*
 * Types text that is not a number into the numeric fields of a stock card window and checks that
 * the save is refused, stores nothing and says why. The card is begun or loaded by typing a code
 * and pressing Return, its fields are then overwritten, and F2 asks for the save. Results are read
 * from the recorded messages, the database and the window's own fields. One table of cards is
 * shared by the tests, so each begins with makeContext.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "stock/stock_card_form.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::stock;
using zitra::stock::test::makeContext;
using zitra::stock::test::stockValue;
using zitra::testing::widget;

namespace {

QLineEdit* cardField(QWidget* card, const char* column) {
    return widget<QLineEdit>(card, column);
}

// Counts the cards of all companies, so the 0 and 1 expected below rely on a table that starts out
// empty.
int storedCards() {
    return zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt();
}

// A new card "E1" named ELMA with a sale price, ready to save.
void startCard(StockCardForm& card) {
    zitra::testing::typeText(card.codeField(), "E1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    zitra::testing::replaceText(cardField(&card, "ADI"), "ELMA");
    zitra::testing::replaceText(cardField(&card, "SFIYAT1TEMP"), "60");
}

TEST(StockCardNumberFields, textInAPriceRefusesTheSaveAndWritesNothing) {
    auto run = makeContext();
    StockCardForm card(run->context);
    card.show();
    startCard(card);
    zitra::testing::replaceText(cardField(&card, "ALISFIYAT"), "50 TL");
    // F2 goes to ADI and not to the faulty field, so the refusal has to find the bad text by
    // itself.
    zitra::testing::pressKey(cardField(&card, "ADI"), Qt::Key_F2);

    ASSERT_EQ(run->prompter.messageTexts().size(), 1);
    const QString message = run->prompter.messageTexts().front();
    EXPECT_TRUE(message.startsWith("Alış Fiyatı Alanına")) << message.toStdString();
    EXPECT_TRUE(message.contains("50 TL")) << message.toStdString();
    EXPECT_EQ(storedCards(), 0);
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM log").toInt(), 0);
    // The text stays exactly as typed, neither emptied nor turned into a number, so the user can
    // mend it.
    EXPECT_EQ(cardField(&card, "ALISFIYAT")->text(), "50 TL");
    EXPECT_EQ(card.focusWidget(), cardField(&card, "ALISFIYAT"));

    // Mended, the same card saves with the price as typed.
    run->prompter.clearRecorded();
    zitra::testing::replaceText(cardField(&card, "ALISFIYAT"), "50.125");
    zitra::testing::pressKey(cardField(&card, "ADI"), Qt::Key_F2);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(storedCards(), 1);
    // The typed dot is a decimal point: 50.125 is stored as fifty and an eighth, with its third
    // decimal kept.
    EXPECT_DOUBLE_EQ(stockValue("E1", "ALISFIYAT"), 50.125);
}

TEST(StockCardNumberFields, anEditedCardOnFileKeepsItsStoredValuesWhenRefused) {
    auto run = makeContext();
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, ALISFIYAT, SFIYAT1TEMP) VALUES (?, 'E1', 'ELMA', 'KG', "
        "40, 60)",
        {zitra::stock::test::company()});
    StockCardForm card(run->context);
    card.show();
    zitra::testing::typeText(card.codeField(), "E1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    // Proves that the stored card was loaded: 40 is shown with a comma and three decimals.
    // Otherwise the refusal below would be about an empty card.
    ASSERT_EQ(cardField(&card, "ALISFIYAT")->text(), "40,000");
    zitra::testing::replaceText(cardField(&card, "SFIYAT1TEMP"), "75 TL");
    zitra::testing::pressKey(cardField(&card, "ADI"), Qt::Key_F2);
    ASSERT_EQ(run->prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run->prompter.messageTexts().front().contains("75 TL"));
    EXPECT_DOUBLE_EQ(stockValue("E1", "SFIYAT1TEMP"), 60);
    EXPECT_DOUBLE_EQ(stockValue("E1", "ALISFIYAT"), 40);
}

TEST(StockCardNumberFields, aVatRateThatIsNotANumberKeepsTheCardsOwnMessage) {
    auto run = makeContext();
    StockCardForm card(run->context);
    card.show();
    startCard(card);
    zitra::testing::replaceText(cardField(&card, "KDV"), "18%");
    zitra::testing::pressKey(cardField(&card, "ADI"), Qt::Key_F2);
    // The whole list is compared, so a second, general message about number fields beside this one
    // would fail the test.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Geçersiz KDV Biçimi"});
    EXPECT_EQ(storedCards(), 0);
    EXPECT_EQ(card.focusWidget(), cardField(&card, "KDV"));
}

}  // namespace
