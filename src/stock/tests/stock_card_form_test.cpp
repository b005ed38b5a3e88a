/*
 * Works the stock card window as a user would and checks the fields, the messages and the stored
 * row. A card opens empty, or with a request that names a code to change. In an empty one the code
 * comes first: Enter, or leaving the field, loads the card on file or starts a new one. Some
 * values are worked out, formatted or checked as the focus leaves a field, so tests that depend on
 * this make the window active first. saveCard and openingRows reach the database without a window,
 * to prepare and to check.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "db/column_widths.h"
#include "shell/tests/window_fit.h"
#include "stock/stock_card_form.h"
#include "stock/stock_card_save.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;
using zitra::stock::test::stockValue;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// ADI, KDV and the like are both the object name of an editor and its column in stok, so a test
// can use one name for the field and for the stored value.
QLineEdit* field(QWidget* card, const char* column) {
    return widget<QLineEdit>(card, column);
}

QComboBox* box(QWidget* card, const char* column) {
    return widget<QComboBox>(card, column);
}

// Focus changes reach the fields, and QApplication::focusWidget() gives an answer, only while the
// window is active, so the wait must succeed before keys and focus steps that depend on it.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// A card saved as the service saves it, with opening lines of these quantities.
void saveCard(zitra::testing::TestContext& run, const QString& code, QList<double> openings = {}) {
    StockCard card = newStockCard(QStringLiteral("TL"));
    card.insert("ADI", QStringLiteral("KART ") + code);
    card.insert("SFIYAT1TEMP", 10.0);
    QList<OpeningLine> lines;
    // One opening line for each quantity, dated with the test clock; the default of none gives a
    // card without opening stock.
    for (double quantity : openings) lines.append(newOpeningLine(quantity, run.clock.today()));
    ASSERT_TRUE(saveStockCard(run.context, card, lines, code, false).saved);
}

QVariantMap changing(const QString& code) {
    return {{"KODU", code}, {"mode", "change"}};
}

std::vector<QVariantMap> openingRows(const QString& code) {
    // Opening lines are the stkdet rows with FISTUR 15; other movements of the item are left out.
    return zitra::testing::testDatabase().rows(
        "SELECT SIRA, MIKTAR FROM stkdet WHERE SIRKOD = ? AND FISTUR = 15 AND MALKODU = ?",
        {company(), code});
}

void removeFirstOpeningLine(StockCardForm& card) {
    // The action works on the current row, so the row is chosen first. The line goes from the
    // database at once, without a save of the card.
    card.openingGrid()->setCurrentCell(0, 0);
    widget<QAction>(&card, "DevirSilAction")->trigger();
}

TEST(StockCardForm, aUserCreatesACardWithItsProposedCodeAndOpeningStock) {
    auto run = makeContext("KOD");
    StockCardForm card(run->context);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    EXPECT_EQ(card.proposalLabel()->text(), "1");
    // Enter in the empty code field takes the proposed code.
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.codeField()->text(), "1");
    EXPECT_EQ(widget<QComboBox>(&card, "BIRIM")->currentText(), "ADET");
    zitra::testing::typeText(field(&card, "ADI"), "elma");
    zitra::testing::typeText(field(&card, "KDV"), "18");
    widget<QComboBox>(&card, "KDVD")->setCurrentText("Dahil");
    zitra::testing::typeText(field(&card, "ALISFIYAT"), "50");
    zitra::testing::typeText(field(&card, "REZERV"), "20");
    // The purchase price 50 with a margin of 20 percent gives 60, shown with three decimals.
    EXPECT_EQ(field(&card, "SFIYAT1TEMP")->text(), "60,000");
    zitra::testing::replaceText(field(&card, "SFIYAT1TEMP"), "75");
    // The focus passes from the price through the margin field to OTV, after which the margin has
    // been worked out anew from the typed price: (75 - 50) / 50 is 50 percent.
    field(&card, "REZERV")->setFocus();
    field(&card, "OTV")->setFocus();
    EXPECT_EQ(field(&card, "REZERV")->text(), "50");
    EXPECT_EQ(field(&card, "ADI")->text(), "ELMA");
    // A quantity typed into the grid's empty first row is enough to make an opening line.
    card.openingGrid()->item(0, 0)->setText("50");
    ASSERT_EQ(card.openingLines().size(), 1);
    zitra::testing::pressKey(field(&card, "ADI"), Qt::Key_F2);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(stockValue("1", "GIRMIK"), 50);
    // The prices were entered as Dahil, VAT included, so the columns without VAT hold 75 / 1.18
    // and 50 / 1.18 at the rate of 18.
    EXPECT_NEAR(stockValue("1", "SFIYAT1"), 75 / 1.18, 1e-9);
    EXPECT_DOUBLE_EQ(stockValue("1", "USDALIS"), 50 / 1.18);
    EXPECT_EQ(card.codeField()->text(), "") << "the card starts empty again";
    EXPECT_EQ(card.proposalLabel()->text(), "2");
}

// The price without VAT is worked out from the one with it: its field takes no typing. The unit and measure
// lists beside their quantities show their longest name whole.
TEST(StockCardForm, theDerivedPriceTakesNoTypingAndTheUnitListsShowTheirNamesWhole) {
    auto run = makeContext("KOD");
    StockCardForm card(run->context);
    showActive(&card);
    QApplication::processEvents();
    QLineEdit* withoutVat = field(&card, "SFIYAT1");
    EXPECT_TRUE(withoutVat->isReadOnly());
    const QString before = withoutVat->text();
    QTest::mouseClick(withoutVat, Qt::LeftButton);
    QTest::keyClicks(withoutVat, "55");
    EXPECT_EQ(withoutVat->text(), before);
    for (const char* column : {"BIRIM", "2BIRIM", "3BIRIM", "EN_OLCU", "BURUTAGIRLIK_OLCU"}) {
        SCOPED_TRACE(column);
        QComboBox* list = box(&card, column);
        // Half the width of six W's is the least width accepted, for a list that is empty or has
        // only short names; a longer name raises it.
        int widest = list->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) / 2;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        // The width is measured on the inner editor, which only an editable combo box has, since
        // the frame and the arrow take part of the box.
        ASSERT_NE(list->lineEdit(), nullptr);
        EXPECT_GE(list->lineEdit()->width(), widest);
    }
}

TEST(StockCardForm, aTypedCodeOnFileLoadsThatCardAndMovementsLockTheCode) {
    auto run = makeContext();
    // The row carries a GIRMIK of 4, though no stkdet line is inserted here. With it the window
    // disables the code field after loading, which goes further than making it read-only.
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
    // Nothing was changed since loading, so leaving the card asks no question.
    zitra::testing::click(&card, "Vazgec");
    EXPECT_TRUE(run->prompter.questions().isEmpty());
}

TEST(StockCardForm, theCodeAndTheTextFieldsStopAtTheirColumnsWidths) {
    auto run = makeContext();
    StockCardForm card(run->context);
    card.show();
    auto& db = zitra::testing::testDatabase();
    const struct {
        QLineEdit* field;
        const char* column;
    } cases[] = {{card.codeField(), "KODU"},
                 {field(&card, "ADI"), "ADI"},
                 {field(&card, "BARKODU1"), "BARKODU1"},
                 {field(&card, "Pluno"), "Pluno"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The expected width is read from the database, so the test follows the column and a wider
        // column needs no change here.
        const int width = zitra::db::columnWidth(db, "stok", c.column);
        ASSERT_GT(width, 0);
        c.field->clear();
        zitra::testing::typeText(c.field, QString(width + 5, u'7'));
        EXPECT_EQ(c.field->text(), QString(width, u'7'));
    }
    // The typed sevens are unsaved changes, so Vazgec asks about them and needs a queued answer.
    run->prompter.expectQuestion(QString::fromUtf8("Yaptığınız Değişiklikler"), zitra::session::Answer::Yes);
    zitra::testing::click(&card, "Vazgec");
}

// Under a numbered code type a code that is no number is refused when the field is left, by Enter or by
// going to another field, and stays editable there, so the user corrects it without losing the card.
TEST(StockCardForm, aCodeTheCodeTypeCannotTakeIsRefusedWhereItCanStillBeCorrected) {
    // Each way of leaving the field gets its own context and card, because a round ends by storing
    // code 1.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "leaving the field");
        auto run = makeContext("KOD");
        StockCardForm card(run->context);
        showActive(&card);
        typeText(card.codeField(), "T1");
        if (byEnter)
            pressKey(card.codeField(), Qt::Key_Return);
        else
            field(&card, "ADI")->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(run->prompter.messageTexts(), QStringList{"'T1' geçerli bir sayı değil"});
        EXPECT_FALSE(card.codeField()->isReadOnly());
        EXPECT_TRUE(card.codeField()->isEnabled());
        // The focus is in the code field again even when the second way has just sent it to ADI,
        // so the user can type the correction at once.
        EXPECT_EQ(QApplication::focusWidget(), card.codeField());
        zitra::testing::replaceText(card.codeField(), "1");
        pressKey(card.codeField(), Qt::Key_Return);
        EXPECT_TRUE(card.codeField()->isReadOnly()) << "a code the type takes is locked as before";
        typeText(field(&card, "ADI"), "ELMA");
        typeText(field(&card, "SFIYAT1TEMP"), "5");
        zitra::testing::click(&card, "Kaydet");
        EXPECT_EQ(run->prompter.messageTexts().size(), 1)
            << run->prompter.messageTexts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(stockValue("1", "OZELKODU"), 1);
        EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT ADI FROM stok WHERE KODU = '1'").toString(),
                  "ELMA");
    }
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
    // The refusal clears the third unit together with its quantity of 12, so no factor is left
    // without a unit; nothing has been written.
    EXPECT_EQ(widget<QComboBox>(&card, "3BIRIM")->currentText(), "");
    EXPECT_EQ(field(&card, "3BIRIMMIKTAR")->text(), "");
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
}

TEST(StockCardForm, aStaleWindowNeverReachesAnotherCardsOpeningLine) {
    auto run = makeContext();
    saveCard(*run, "X", {50});
    saveCard(*run, "Y");
    // The number of X's opening line is kept to show later that Y's new line gets the same one.
    const double removedLine = openingRows("X").at(0).value("SIRA").toDouble();
    // Both windows read the card while the line still exists. One will save and the other will
    // remove, which are two ways in which an old line number can be used again.
    StockCardForm staleSave(run->context, changing("X"));
    StockCardForm staleRemove(run->context, changing("X"));

    StockCardForm remover(run->context, changing("X"));
    removeFirstOpeningLine(remover);
    EXPECT_TRUE(openingRows("X").empty());
    EXPECT_DOUBLE_EQ(stockValue("X", "GIRMIK"), 0);

    StockCardForm other(run->context, changing("Y"));
    other.openingGrid()->item(0, 0)->setText("30");
    zitra::testing::click(&other, "Kaydet");
    ASSERT_EQ(openingRows("Y").size(), 1u);
    // An ASSERT, because the rest proves something only if the number really is reused. From here
    // on, a save or delete that went by SIRA alone would hit Y's line.
    ASSERT_DOUBLE_EQ(openingRows("Y").at(0).value("SIRA").toDouble(), removedLine)
        << "the other card's new line takes the number the removed line left";

    zitra::testing::click(&staleSave, "Kaydet");
    removeFirstOpeningLine(staleRemove);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    EXPECT_TRUE(openingRows("X").empty()) << "a line removed elsewhere is not written back";
    EXPECT_DOUBLE_EQ(stockValue("X", "GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(stockValue("X", "MEVCUT"), 0);
    ASSERT_EQ(openingRows("Y").size(), 1u);
    EXPECT_DOUBLE_EQ(openingRows("Y").at(0).value("MIKTAR").toDouble(), 30);
    EXPECT_DOUBLE_EQ(stockValue("Y", "GIRMIK"), 30);
    EXPECT_DOUBLE_EQ(stockValue("Y", "MEVCUT"), 30);
}

TEST(StockCardForm, aCardWithMovementsHasItsUnitsReadOnly) {
    auto run = makeContext();
    auto& db = zitra::testing::testDatabase();
    // Two cards with equal units; only E1 gets a movement line before its window opens, so a
    // difference between the windows comes from that line.
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, SFIYAT1TEMP) "
        "VALUES (?, 'E1', 'ELMA', 'KG', 'KOLI', 12, 3), (?, 'E2', 'ARMUT', 'KG', 'KOLI', 12, 3)",
        {company(), company()});
    zitra::stock::test::insertLine(db, "stkdet", 20, 7, "E1", 5, run->clock.today());
    StockCardForm moved(run->context, changing("E1"));
    EXPECT_FALSE(box(&moved, "BIRIM")->isEnabled());
    EXPECT_FALSE(box(&moved, "2BIRIM")->isEnabled());
    EXPECT_TRUE(field(&moved, "2BIRIMMIKTAR")->isReadOnly());
    EXPECT_TRUE(box(&moved, "3BIRIM")->isEnabled()) << "an empty unit can still be added";
    EXPECT_FALSE(field(&moved, "3BIRIMMIKTAR")->isReadOnly());

    StockCardForm unmoved(run->context, changing("E2"));
    EXPECT_TRUE(box(&unmoved, "BIRIM")->isEnabled());
    EXPECT_FALSE(field(&unmoved, "2BIRIMMIKTAR")->isReadOnly());
    // A document saved while the card is open: the save is refused, the stored units stay.
    zitra::stock::test::insertLine(db, "stkdet", 20, 8, "E2", 5, run->clock.today());
    // The window was opened while E2 had no movements, so its field still takes typing and the
    // save has to check for movements itself.
    zitra::testing::replaceText(field(&unmoved, "2BIRIMMIKTAR"), "24");
    zitra::testing::click(&unmoved, "Kaydet");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"Hareket Gören Stok Kartının Birimleri Değiştirilemez"});
    EXPECT_DOUBLE_EQ(stockValue("E2", "2BIRIMMIKTAR"), 12);
    EXPECT_EQ(field(&unmoved, "2BIRIMMIKTAR")->text(), "24") << "what was typed stays on screen";
}

TEST(StockCardForm, leavingTheCodeFieldLoadsTheCardOnFile) {
    auto run = makeContext();
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, SFIYAT1TEMP) VALUES (?, 'E1', 'ELMA', 'KG', 3)",
        {company()});
    StockCardForm card(run->context);
    showActive(&card);
    typeText(card.codeField(), "E1");
    // No Enter here: moving the focus to KDV is what loads E1, so the rate typed next goes into
    // the loaded card.
    field(&card, "KDV")->setFocus();
    EXPECT_EQ(field(&card, "ADI")->text(), "ELMA");
    EXPECT_TRUE(card.codeField()->isReadOnly());
    typeText(field(&card, "KDV"), "8");
    zitra::testing::click(&card, "Kaydet");
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join("|").toStdString();
    // One row in stok means the save updated E1 and did not add a second card.
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 1);
    EXPECT_DOUBLE_EQ(stockValue("E1", "KDV"), 8);
}

TEST(StockCardForm, theNameIsKeptInTurkishCapitalsAndTheFeaturesAsPlainText) {
    auto run = makeContext();
    StockCardForm card(run->context);
    showActive(&card);
    typeText(card.codeField(), "E1");
    pressKey(card.codeField(), Qt::Key_Return);
    typeText(field(&card, "ADI"), "Limon ılık");
    typeText(field(&card, "SFIYAT1TEMP"), "5");
    // Turkish case rules apply: i becomes İ and ı becomes I, so Limon ılık turns into LİMON ILIK.
    // Plain capitals would give LIMON for the first word.
    EXPECT_EQ(field(&card, "ADI")->text(), "LİMON ILIK");
    EXPECT_EQ(widget<QLabel>(&card, "namePanel")->text(), "LİMON ILIK");
    // The tags and the line break are ordinary characters here and have to come back unchanged,
    // which they would not if the text were taken as markup.
    const QString features = "Sulu, <b>tatlı</b>\nKabuğu ince";
    widget<QTextEdit>(&card, "STOKOZELIK")->setPlainText(features);
    zitra::testing::click(&card, "Kaydet");
    auto& db = zitra::testing::testDatabase();
    const auto stored = [&](const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM stok WHERE KODU = 'E1'").arg(column)).toString();
    };
    EXPECT_EQ(stored("ADI"), "LİMON ILIK");
    EXPECT_EQ(stored("STOKOZELIK"), features);

    // A second window loads the stored text and saves it untouched, which would show any
    // conversion on the way in or out.
    StockCardForm again(run->context, changing("E1"));
    zitra::testing::click(&again, "Kaydet");
    EXPECT_EQ(stored("STOKOZELIK"), features) << "a save without a change keeps the text as it was";
}

TEST(StockCardForm, aVatRateThatIsNotANumberRefusesTheSave) {
    auto run = makeContext();
    StockCardForm card(run->context);
    typeText(card.codeField(), "E1");
    pressKey(card.codeField(), Qt::Key_Return);
    typeText(field(&card, "ADI"), "ELMA");
    typeText(field(&card, "SFIYAT1TEMP"), "5");
    // The percent sign makes the rate unreadable as a number. The save is refused as a whole
    // instead of storing a guessed rate, and the typed text stays for correction.
    typeText(field(&card, "KDV"), "18%");
    zitra::testing::click(&card, "Kaydet");
    EXPECT_FALSE(run->prompter.messageTexts().isEmpty());
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
    EXPECT_EQ(field(&card, "KDV")->text(), "18%");
}

TEST(StockCardForm, enterAndArrowsWalkTheFirstPageInItsOrder) {
    auto run = makeContext();
    StockCardForm card(run->context);
    showActive(&card);
    typeText(card.codeField(), "E1");
    pressKey(card.codeField(), Qt::Key_Return);
    // Object names in the order the keys must follow. A group code and its list count as two
    // stops: GRUPKODU, then GRUPKODUListe. A field added to the page's round needs its place here.
    const QStringList order{"ADI",
                            "BIRIM",
                            "2BIRIM",
                            "2BIRIMMIKTAR",
                            "3BIRIM",
                            "3BIRIMMIKTAR",
                            "KDV",
                            "KDVD",
                            "OTV",
                            "ISKONTO",
                            "KRITIKSTOK",
                            "ALISISKONTO",
                            "BARKODU",
                            "OZELKODU",
                            "BEDEN_KODU",
                            "GRUPKODU",
                            "GRUPKODUListe",
                            "GRUPKODU1",
                            "GRUPKODU1Liste",
                            "GRUPKODU2",
                            "GRUPKODU2Liste",
                            "URETICIKODU",
                            "ICERIK",
                            "ALISFIYAT",
                            "SFIYAT1TEMP",
                            "SFIYAT2TEMP",
                            "SFIYAT3TEMP"};
    const auto focused = [] {
        QWidget* now = QApplication::focusWidget();
        return now ? now->objectName() : QString();
    };
    ASSERT_EQ(focused(), "ADI");
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Odd steps use Enter and even ones Down, so both keys are shown to go forward along the
        // same way.
        pressKey(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
        ASSERT_EQ(focused(), order[i]) << "after " << order[i - 1].toStdString();
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Up);
        ASSERT_EQ(focused(), order[i]);
    }
    pressKey(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focused(), "Edit1");

    // The barcodes on this page form a ring of their own: Enter in BARKODU10 goes back to
    // BARKODU1.
    widget<QTabWidget>(&card, "tabs")->setCurrentIndex(1);
    field(&card, "BARKODU10")->setFocus();
    pressKey(field(&card, "BARKODU10"), Qt::Key_Return);
    EXPECT_EQ(focused(), "BARKODU1");
    pressKey(field(&card, "BARKODU1"), Qt::Key_Return);
    EXPECT_EQ(focused(), "BARKODU2");
}

TEST(StockCardForm, deleteEmptiesListFieldsAndTheFocusedFieldShowsInNavy) {
    auto run = makeContext();
    StockCardForm card(run->context);
    showActive(&card);
    typeText(card.codeField(), "E1");
    pressKey(card.codeField(), Qt::Key_Return);
    box(&card, "2BIRIM")->setCurrentText("KOLI");
    typeText(field(&card, "2BIRIMMIKTAR"), "12");
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(field(&card, "2BIRIMMIKTAR")));
    box(&card, "2BIRIM")->setFocus();
    EXPECT_FALSE(zitra::testing::drawnWhiteOnNavy(field(&card, "2BIRIMMIKTAR")));
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(box(&card, "2BIRIM")));
    // Delete on the list empties the unit and also the 12 beside it, since a quantity without its
    // unit means nothing.
    pressKey(box(&card, "2BIRIM"), Qt::Key_Delete);
    EXPECT_EQ(box(&card, "2BIRIM")->currentText(), "");
    EXPECT_EQ(field(&card, "2BIRIMMIKTAR")->text(), "") << "the factor goes with its unit";
    pressKey(box(&card, "BIRIM"), Qt::Key_Delete);
    EXPECT_EQ(box(&card, "BIRIM")->currentText(), "");
    // A group code is a number and goes back to 0 on Delete, while a unit becomes empty.
    card.setValue("GRUPKODU", 5.0);
    pressKey(field(&card, "GRUPKODU"), Qt::Key_Delete);
    EXPECT_EQ(field(&card, "GRUPKODU")->text(), "0");
}

TEST(StockCardForm, groupListsShowNamesAndFollowTheGroupAbove) {
    auto run = makeContext();
    auto& db = zitra::testing::testDatabase();
    zitra::testing::clearTables({"grup", "altgrup", "detaygrup"});
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 1, 'MEYVE'), (?, 2, 'SEBZE')",
            {company(), company()});
    db.exec(
        "INSERT INTO altgrup (SIRKOD, KODU, ANAGRUPKODU, ADI) VALUES (?, 10, 1, 'NARENCİYE'), "
        "(?, 11, 2, 'YAPRAKLI'), (?, 12, 2, 'KÖK')",
        {company(), company(), company()});
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, SFIYAT1TEMP, GRUPKODU, GRUPKODU1) "
        "VALUES (?, 'E1', 'ELMA', 'KG', 3, 1, 10)",
        {company()});
    StockCardForm card(run->context, changing("E1"));
    showActive(&card);
    EXPECT_EQ(box(&card, "GRUPKODUListe")->currentText(), "MEYVE");
    EXPECT_EQ(box(&card, "GRUPKODU1Liste")->currentText(), "NARENCİYE");
    // The list holds the sub-groups whose ANAGRUPKODU is the card's group: one for MEYVE, two for
    // SEBZE.
    EXPECT_EQ(box(&card, "GRUPKODU1Liste")->count(), 1);

    // The pick list is answered by this queued row, so it must be set before the click.
    run->pickers.expectPick("Tgrupl", QVariantMap{{"KODU", 2.0}, {"ADI", "SEBZE"}});
    zitra::testing::click(&card, "GRUPKODUSec");
    EXPECT_EQ(field(&card, "GRUPKODU")->text(), "2");
    EXPECT_EQ(box(&card, "GRUPKODUListe")->currentText(), "SEBZE");
    EXPECT_EQ(box(&card, "GRUPKODU1Liste")->count(), 2) << "the sub-group list is reopened for SEBZE";
    // KÖK has code 12 and YAPRAKLI 11, so the list is in order of name and not of code.
    EXPECT_EQ(box(&card, "GRUPKODU1Liste")->itemText(0), "KÖK");

    QComboBox* subList = box(&card, "GRUPKODU1Liste");
    subList->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it. Row 1 is YAPRAKLI, code 11.
    emit subList->activated(1);
    EXPECT_EQ(field(&card, "GRUPKODU1")->text(), "11");

    run->pickers.expectPick("Taltgrupl", std::nullopt);
    typeText(field(&card, "GRUPKODU1"), "7");
    EXPECT_EQ(field(&card, "GRUPKODU1")->text(), "11")
        << "a key opens the pick list; closing it keeps the code";

    zitra::testing::click(&card, "Kaydet");
    EXPECT_DOUBLE_EQ(stockValue("E1", "GRUPKODU"), 2);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GRUPKODU1"), 11);
}

TEST(StockCardForm, aScaleItemTakesItsPluFromTheCodeTyped) {
    auto run = makeContext("KOD");
    StockCardForm card(run->context, {{"scale", true}});
    showActive(&card);
    EXPECT_EQ(card.proposalLabel()->text(), "10001");
    // 10025 is typed in place of the proposed 10001, and the PLU follows the typed code: its last
    // four digits, 0025.
    typeText(card.codeField(), "10025");
    pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(field(&card, "Pluno")->text(), "0025");
    EXPECT_EQ(box(&card, "Departmankodu")->currentText(), "1");
    EXPECT_EQ(box(&card, "BIRIM")->currentText(), "KG");
}

TEST(StockCardForm, pricesShowTheirMaskAndKeepTheirExactValue) {
    auto run = makeContext();
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, ALISFIYAT, SFIYAT1TEMP) VALUES (?, 'E1', 'ELMA', 'KG', "
        "1234.56789, 2.5)",
        {company()});
    StockCardForm card(run->context, changing("E1"));
    showActive(&card);
    EXPECT_EQ(field(&card, "ALISFIYAT")->text(), "1.234,568");
    EXPECT_EQ(field(&card, "SFIYAT1TEMP")->text(), "2,500");
    field(&card, "ALISFIYAT")->setFocus();
    EXPECT_EQ(field(&card, "ALISFIYAT")->text(), "1234,56789") << "the plain number while editing";
    field(&card, "KDV")->setFocus();
    EXPECT_EQ(field(&card, "ALISFIYAT")->text(), "1.234,568");
    // Typed with a point, 3.25 is taken as three and a quarter, though the field shows a decimal
    // comma.
    zitra::testing::replaceText(field(&card, "SFIYAT1TEMP"), "3.25");
    field(&card, "KDV")->setFocus();
    EXPECT_EQ(field(&card, "SFIYAT1TEMP")->text(), "3,250");
    zitra::testing::click(&card, "Kaydet");
    // The rounded 1.234,568 was on screen at the save, yet all five decimals are stored, so the
    // value does not come from the display text.
    EXPECT_DOUBLE_EQ(stockValue("E1", "ALISFIYAT"), 1234.56789);
    EXPECT_DOUBLE_EQ(stockValue("E1", "SFIYAT1TEMP"), 3.25);
}

TEST(StockCardForm, theContextMenuListsItsCommandsWithTheirKeys) {
    auto run = makeContext();
    StockCardForm card(run->context);
    QStringList captions;
    QList<QKeySequence> keys;
    for (QAction* action : card.actions()) {
        captions << action->text();
        // The keys are read from the action's data, not from its shortcut.
        keys << action->data().value<QKeySequence>();
    }
    EXPECT_EQ(captions, (QStringList{"Kaydet", "Kayıt Sil", "Hareketler", "Stok Hareketlerine Grupları Bağla",
                                     "Devir Sil", "Çıkış"}));
    EXPECT_EQ(keys[0], QKeySequence(Qt::Key_F2));
    EXPECT_EQ(keys[1], QKeySequence(Qt::Key_F3));
    EXPECT_EQ(keys[2], QKeySequence(Qt::Key_F4));
    EXPECT_EQ(widget<QPushButton>(&card, "Sil")->text(), "Sil");
    EXPECT_EQ(widget<QPushButton>(&card, "Vazgec")->text(), "Vazgeç");
}

TEST(StockCardForm, fitsALaptopScreenWithItsButtonsVisible) {
    auto run = makeContext();
    StockCardForm card(run->context);
    zitra::shell::test::expectFitsALaptop(&card);
    // The opening size is bounded on both sides: low enough for the laptop's client area, and no
    // narrower than the first page wants, so that page is not cut off.
    EXPECT_LE(card.sizeHint().height(), zitra::shell::test::kLaptopClientArea.height())
        << "the size it opens with";
    EXPECT_GE(card.sizeHint().width(), widget<QWidget>(&card, "definitionPage")->sizeHint().width())
        << "it opens as wide as its first page";
    for (const char* name : {"Kaydet", "Sil", "Vazgec", "Cikis"})
        EXPECT_TRUE(widget<QPushButton>(&card, name)->isVisible()) << name;
}

}  // namespace
