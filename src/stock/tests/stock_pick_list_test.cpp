/*
 * Drives the stock pick list and the card list with simulated keys, then compares the listed
 * codes, the pick result and the basket with cards inserted straight into the test database. A
 * test makes its context first, since the windows take it, and usually inserts its cards before it
 * opens a list, which reads them on opening. Searches are run by typing into the browser's search
 * field after choosing the searched column in the "kr" box. The later tests also record the SQL
 * statements a search runs and check which index each one reads. Some split a code search into key
 * ranges read on several connections, and make parts of it fail.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include "browse/browser_widget.h"
#include "browse/split_search.h"
#include "db/part_connections.h"
#include "stock/stock_card_form.h"
#include "stock/stock_list_declarations.h"
#include "stock/stock_list_window.h"
#include "stock/stock_pick_list.h"
#include "stock_test_support.h"
#include "testing/query_plan.h"
#include "testing/widget_helpers.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;

namespace {

// Adds a card to the test company directly by SQL, without the card form. The status goes into
// RENK_KODU, where "Aktif" and "Pasif" decide whether the pick list's name search shows the card.
// Columns not named here, such as GRUPKODU and BARKODU, are set by a later UPDATE in the tests
// that need them.
void insertCard(const QString& code, const QString& name, const QString& status = "Aktif",
                double onHand = 0) {
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU, MEVCUT) VALUES (?, ?, ?, ?, ?)",
        {company(), code, name, status, onHand});
}

// Keeps the order of the browser's rows, so comparing the result with a QStringList checks the
// sorting as well as the set of cards. A test that cares only about the set sorts the result
// first.
QStringList codes(const zitra::browse::BrowserWidget* browser) {
    QStringList result;
    for (const auto& row : browser->rows()) result.append(row.value("KODU").toString());
    return result;
}

TEST(StockPickList, opensWithTheFirstHundredActiveCardsByName) {
    auto run = makeContext();
    // Names run against the codes: K000 is named "ÜRÜN 119" and K119 "ÜRÜN 000". K119 in the first
    // row therefore proves the order is by name, as an order by code would start with K000.
    for (int i = 0; i < 120; ++i)
        insertCard(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')),
                   QStringLiteral("ÜRÜN %1").arg(119 - i, 3, 10, QLatin1Char('0')));
    // "AAA" sorts ahead of every "ÜRÜN", so a list that let passive cards in would have P1 among
    // its first hundred. With a later name its absence would prove nothing.
    insertCard("P1", "AAA PASİF", "Pasif");
    StockPickList list(run->context);
    const QStringList listed = codes(list.browser());
    ASSERT_EQ(listed.size(), 100);
    EXPECT_EQ(listed.first(), "K119");
    EXPECT_FALSE(listed.contains("P1"));

    // Typing a letter and erasing it leaves the same empty text the list opened with, but now as a
    // search. The opening stops at 100 cards, the emptied search gives all 120.
    zitra::testing::typeText(list.browser()->searchEdit(), "X");
    zitra::testing::pressKey(list.browser()->searchEdit(), Qt::Key_Backspace);
    EXPECT_EQ(codes(list.browser()).size(), 120) << "an empty search lists every active card";
    // Index 1 of this box searches by code, while the list opens searching by name. No K code
    // holds a "P", so P1 is the one possible match.
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    zitra::testing::typeText(list.browser()->searchEdit(), "P");
    EXPECT_EQ(codes(list.browser()), QStringList{"P1"}) << "a code search finds passive cards";
}

TEST(StockPickList, aTwoWordSearchFindsTheWordsInOrder) {
    auto run = makeContext();
    // Each card tests one condition: card 1 has both words in order with another word between
    // them, card 2 has them reversed, card 3 lacks the second word, and card 4 matches but is
    // passive.
    insertCard("1", "ELMA STARKING KIRMIZI");
    insertCard("2", "KIRMIZI ELMA");
    insertCard("3", "ELMA YEŞİL");
    insertCard("4", "ELMA KIRMIZI PASİF", "Pasif");
    StockPickList list(run->context);
    // The field turns the typed text into capitals by itself, the dotless "ı" becoming "I", and
    // the second word need only be the start of a word: "KIR" finds "KIRMIZI".
    zitra::testing::typeText(list.browser()->searchEdit(), "elma kır");
    EXPECT_EQ(list.browser()->searchEdit()->text(), "ELMA KIR");
    EXPECT_EQ(codes(list.browser()), QStringList{"1"});
}

TEST(StockPickList, enterPicksTheCurrentRowAndAnEmptyListGivesNo) {
    auto run = makeContext();
    insertCard("1", "ELMA");
    StockPickList list(run->context);
    // Nothing has been typed, so Enter takes the row that is current on opening. The "Rx" key
    // carries the basket, and is absent from the chosen values when nothing was put in it.
    zitra::testing::pressKey(list.browser()->searchEdit(), Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), StockPickList::Result::Ok);
    EXPECT_EQ(list.chosen().value("KODU").toString(), "1");
    EXPECT_FALSE(list.chosen().contains("Rx"));

    // No card name holds "YOK", so Enter has no row to take. The result is then No, which a caller
    // can tell apart from the Cancel that Escape gives.
    StockPickList empty(run->context);
    zitra::testing::typeText(empty.browser()->searchEdit(), "YOK");
    zitra::testing::pressKey(empty.browser()->searchEdit(), Qt::Key_Return);
    EXPECT_EQ(empty.pickResult(), StockPickList::Result::No);
}

TEST(StockPickList, theBasketGoesBackWhenItHoldsTwoRowsOrWithAPick) {
    auto run = makeContext();
    insertCard("1", "ARMUT");
    insertCard("2", "ELMA");
    {
        // F1 puts the current row in the basket and Escape leaves the list. A single basket row
        // does not turn Escape into a pick, so the result stays Cancel.
        StockPickList list(run->context);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_F1);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_Escape);
        EXPECT_EQ(list.pickResult(), StockPickList::Result::Cancel) << "one basket row alone is ignored";
    }
    {
        StockPickList list(run->context);
        // With two rows in the basket, Escape counts as a pick: the result is Ok and both rows
        // come back under "Rx".
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_F1);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_F1);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_Escape);
        EXPECT_EQ(list.pickResult(), StockPickList::Result::Ok);
        EXPECT_EQ(list.chosen().value("Rx").toList().size(), 2) << "the same card may enter twice";
    }
    {
        // Rows are in name order, so row 0 is ARMUT (code 1) and row 1 is ELMA (code 2). ARMUT
        // goes into the basket and ELMA is picked with Enter; the chosen values then describe
        // ELMA, and the single basket row, ignored on Escape, comes along under "Rx".
        StockPickList list(run->context);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_F1);
        list.browser()->setCurrentIndex(1);
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_Return);
        EXPECT_EQ(list.pickResult(), StockPickList::Result::Ok);
        EXPECT_EQ(list.chosen().value("KODU").toString(), "2");
        const QVariantList basket = list.chosen().value("Rx").toList();
        ASSERT_EQ(basket.size(), 1);
        EXPECT_EQ(basket[0].toMap().value("KODU").toString(), "1");
    }
    {
        StockPickList list(run->context);
        // This command needs no row to be selected: it puts both listed cards in the basket, which
        // is read here while the list is still open.
        list.findChild<QAction*>("GrupSepet")->trigger();
        EXPECT_EQ(list.basket().size(), 2);
    }
}

TEST(StockPickList, groupsFilterTheListedCards) {
    auto run = makeContext();
    auto& db = zitra::testing::testDatabase();
    // Other groups left in the table would change the row count and the row clicked below, so the
    // test starts from an empty table and empties it again at its end.
    db.exec("DELETE FROM grup");
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 1, 'MEYVE'), (?, 2, 'SEBZE')",
            {company(), company()});
    insertCard("1", "ELMA");
    insertCard("2", "DOMATES", "Pasif");
    // Only the passive DOMATES is put in group 2. ELMA stays outside it, so its absence from the
    // result shows that the group really filters.
    db.exec("UPDATE stok SET GRUPKODU = 2 WHERE KODU = '2'");
    StockPickList list(run->context);
    auto* groups = zitra::testing::widget<QTableView>(&list, "groupGrid0");
    ASSERT_EQ(zitra::testing::shownRowCount(groups), 2);
    // Emits the grid's own signal rather than moving a mouse, so no position on screen matters.
    // Model row 1 is the second group, SEBZE.
    groups->clicked(groups->model()->index(1, 1));
    EXPECT_EQ(codes(list.browser()), QStringList{"2"}) << "a group lists passive cards too";
    db.exec("DELETE FROM grup");
}

TEST(StockCardList, changeNeedsTheRoleAndViewDoesNot) {
    auto run = makeContext();
    // The card is passive and has a negative quantity on hand, and the card list is expected to
    // show it all the same.
    insertCard("1", "ELMA", "Pasif", -1);
    registerStockCardForms(run->context.forms());
    // Takes the right to change cards away from the user before the window is made. Ctrl+D must
    // then be refused, while Ctrl+I, which only views, still opens the card.
    run->context.sirketBilgileri().YETKI = "N";
    StockListWindow list(run->context);
    EXPECT_EQ(codes(list.browser()), QStringList{"1"}) << "the card list shows passive cards";
    zitra::testing::pressKey(list.browser()->grid(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Değiştirme Yetkiniz Yok"});
    EXPECT_EQ(run->context.forms().latest(kStockCardClass), nullptr);
    zitra::testing::pressKey(list.browser()->grid(), Qt::Key_I, Qt::ControlModifier);
    QWidget* card = run->context.forms().latest(kStockCardClass);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), "STOK KARTI İNCELENİYOR");
    // The same card form serves for viewing: its fields are filled, but its save button is
    // disabled.
    EXPECT_FALSE(zitra::testing::widget<QWidget>(card, "Kaydet")->isEnabled());
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(card, "ADI")->text(), "ELMA");
    EXPECT_FALSE(list.findChild<QAction*>("BarkodYazdir")->isEnabled())
        << "the label screen is not built yet";
    delete card;
}

TEST(StockCardList, markAllActiveChangesTheListedCards) {
    auto run = makeContext();
    insertCard("1", "ELMA", "Pasif");
    StockListWindow list(run->context);
    // The card starts as passive, so the value read back below can only come from this command.
    // The query needs no condition because the table holds this one card.
    list.findChild<QAction*>("HepsiAktif")->trigger();
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT RENK_KODU FROM stok").toString(), "Aktif");
}

}  // namespace

namespace {

// However its name was capitalised when it was stored, a card is found by the name as the user types it.
TEST(StockSearch, aCardNamedLimonIsFoundByTypingLimonInBothLists) {
    // The five spellings differ in capitals and in dotted or dotless i, and all must be found by
    // "limon". Each pass makes a new context and inserts codes 1 to 3 again. Card 2 begins with
    // the same letters but is passive, so it tells the two lists apart: only the card list shows
    // it.
    for (const char* stored : {"LİMON", "LIMON", "Limon", "limon", "lımon"}) {
        auto run = makeContext();
        insertCard("1", QString::fromUtf8(stored));
        insertCard("2", "LİMONATA ŞİŞE", "Pasif");
        insertCard("3", "PORTAKAL");
        StockPickList pickList(run->context);
        zitra::testing::typeText(pickList.browser()->searchEdit(), "limon");
        EXPECT_EQ(codes(pickList.browser()), QStringList{"1"})
            << stored << ": the pick list lists active cards";

        StockListWindow cardList(run->context);
        zitra::testing::typeText(cardList.browser()->searchEdit(), "limon");
        EXPECT_EQ(codes(cardList.browser()), (QStringList{"1", "2"})) << stored;
    }
}

// A name or a code of any alphabet, or holding a symbol, is stored and found by typing its own characters.
TEST(StockSearch, aCardNamedInAnyAlphabetIsFoundByItsOwnLetters) {
    auto run = makeContext();
    // R1, H1, Y1 and M1 are looked up by name, and the last card by its Cyrillic code, which is
    // typed in small letters although it is stored with a capital.
    const std::pair<const char*, const char*> cards[] = {
        {"R1", "ЯБЛОКО"}, {"H1", "ŐRSÉG ELMA"}, {"Y1", "ELMA ★"}, {"M1", "KASA 😀"}, {"Ж-7", "ARMUT"}};
    for (const auto& [code, name] : cards) insertCard(QString::fromUtf8(code), QString::fromUtf8(name));
    StockPickList list(run->context);
    const std::pair<const char*, QStringList> byName[] = {
        {"яблоко", {"R1"}}, {"őrség", {"H1"}}, {"★", {"Y1"}}, {"😀", {"M1"}}, {"elma", {"H1", "Y1"}}};
    // An emoji comes from the clipboard (or an input method), not from a key: each is pasted.
    QLineEdit* search = list.browser()->searchEdit();
    for (const auto& [typed, expected] : byName) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(typed));
        // Selecting all first makes the paste replace the previous search. Without it the pasted
        // texts would pile up in the field, and from the second case on nothing would match.
        zitra::testing::pressKey(search, Qt::Key_A, Qt::ControlModifier);
        zitra::testing::pressKey(search, Qt::Key_V, Qt::ControlModifier);
        QStringList found = codes(list.browser());
        // Only the set of cards matters here, not how names of different alphabets sort against
        // each other. The expected lists are written in code order, so "elma" gives H1, then Y1.
        found.sort();
        EXPECT_EQ(found, expected) << typed;
    }
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    zitra::testing::replaceText(search, QString::fromUtf8("ж-"));
    EXPECT_EQ(codes(list.browser()), QStringList{QString::fromUtf8("Ж-7")});
}

TEST(StockSearch, aScannedBarcodeAndItsEnterPickTheScannedCard) {
    auto run = makeContext();
    // A scanner types quickly and ends with Enter. With a pause this long the search for the typed
    // digits has not yet started by itself when Enter comes, so Enter has to bring the search up
    // to date before it picks. ARMUT, first by name, is the row a pick from the old list would
    // return.
    run->clock.setTypingPause(std::chrono::seconds(10));
    insertCard("1", "ARMUT");
    insertCard("2", "ELMA");
    zitra::testing::testDatabase().exec("UPDATE stok SET BARKODU = '8690000000027' WHERE KODU = '2'");
    StockPickList list(run->context);
    // Index 2 of the box searches by barcode, and only the second card has been given one.
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(2);
    zitra::testing::typeText(list.browser()->searchEdit(), "8690000000027");
    zitra::testing::pressKey(list.browser()->searchEdit(), Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), StockPickList::Result::Ok);
    EXPECT_EQ(list.chosen().value("KODU").toString(), "2") << "never the row listed before the scan";
}

TEST(StockSearch, commandsOnEveryListedRowTakeTheWholeResult) {
    auto run = makeContext();
    for (int i = 0; i < 250; ++i)
        insertCard(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), "ELMA", "Pasif");
    {
        StockPickList list(run->context);
        // The cards are passive, and the pick list's name search would leave them out; a search by
        // code lists them.
        zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
        zitra::testing::typeText(list.browser()->searchEdit(), "K");
        EXPECT_LT(zitra::testing::shownRowCount(list.browser()->grid()), 250)
            << "the grid reads its first page only";
        list.findChild<QAction*>("GrupSepet")->trigger();
        EXPECT_EQ(list.basket().size(), 250);
    }
    StockListWindow cardList(run->context);
    // The card list's name search does include passive cards, so "elma" matches all 250. The count
    // is then taken from the database, because the rows on screen could not show whether the cards
    // beyond the first page were changed.
    zitra::testing::typeText(cardList.browser()->searchEdit(), "elma");
    cardList.findChild<QAction*>("HepsiAktif")->trigger();
    EXPECT_EQ(
        zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok WHERE RENK_KODU = 'Aktif'").toInt(),
        250);
}

TEST(StockPickList, aCardOpenedFromTheListTakesInputAndOutlivesTheList) {
    auto run = makeContext();
    insertCard("1", "ELMA");
    registerStockCardForms(run->context.forms());
    // A QPointer becomes null when its widget is destroyed, so it can tell after the list is gone
    // whether the card was deleted along with it. A plain pointer would be left dangling.
    QPointer<QWidget> card;
    {
        StockPickList list(run->context);
        list.show();
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_Insert);
        card = run->context.forms().latest(kStockCardClass);
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->isWindow());
        EXPECT_EQ(card->parentWidget(), &list) << "a window of the modal list is not blocked by it";
        EXPECT_TRUE(card->isVisible());
        zitra::testing::typeText(zitra::testing::widget<QLineEdit>(card, "ADI"), "ARMUT");
        // Escape closes the list, but the list object lives until the end of the block. The card
        // must already have lost its parent by then, because a QWidget's destructor deletes its
        // children.
        zitra::testing::pressKey(list.browser()->grid(), Qt::Key_Escape);
        EXPECT_EQ(card->parentWidget(), nullptr);
    }
    ASSERT_TRUE(card) << "the list went, the card it opened stays";
    // Changing a widget's parent hides it in Qt, so this checks that the card was shown again
    // after it was detached. The name typed earlier must also still be in its field.
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(card, "ADI")->text(), "ARMUT");
    // With no parent left, nothing else deletes this window, so the test does.
    delete card.data();
}

// The name typed into the card window and saved is what the lists search by from then on.
TEST(StockSearch, aCardRenamedInTheCardWindowIsFoundUnderItsNewNameAtOnce) {
    auto run = makeContext();
    // Written out instead of calling insertCard because the card also gets a unit and a price,
    // which that helper does not fill. The card is saved through the form below.
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, SFIYAT1TEMP, RENK_KODU) VALUES (?, 'E1', 'ELMA', 'KG', "
        "3, "
        "'Aktif')",
        {company()});
    {
        StockCardForm card(run->context);
        card.show();
        // The code followed by Enter brings the existing card into the form, so that saving
        // changes E1 instead of adding another card.
        zitra::testing::typeText(card.codeField(), "E1");
        zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
        zitra::testing::replaceText(zitra::testing::widget<QLineEdit>(&card, "ADI"), "Işık mandalina");
        zitra::testing::click(&card, "Kaydet");
        // A message here would mean that the form objected to the save. Stopping at once, with the
        // message in the failure text, is clearer than a search that later finds nothing.
        ASSERT_TRUE(run->prompter.messageTexts().isEmpty())
            << run->prompter.messageTexts().join("|").toStdString();
    }
    StockPickList list(run->context);
    // Typed "isik" has to match "Işık", so both ı and ş are folded to their plain letters. The
    // grid still shows the name as it was saved, capitals and Turkish letters included: folding
    // affects the search alone.
    zitra::testing::typeText(list.browser()->searchEdit(), "isik");
    ASSERT_EQ(codes(list.browser()), QStringList{"E1"}) << "typed without the Turkish letters";
    EXPECT_EQ(list.browser()->grid()->model()->index(0, 3).data().toString(), "Işık mandalina");
    zitra::testing::replaceText(list.browser()->searchEdit(), "elma");
    EXPECT_EQ(codes(list.browser()), QStringList{}) << "the old name is found no more";
}

// Among thousands of cards, a name search and a code search of the pick list read the search key's index.
TEST(StockSearch, theSearchesReadTheirSearchKeysIndex) {
    auto run = makeContext();
    // The table seq_1_to_3000 is MariaDB's built-in number sequence. ELT picks the fruit by
    // remainder: 2991 divides by 3, so card S02991 is "NAR 2991", while 2992 leaves 1 and becomes
    // "ELMA 2992".
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('S', LPAD(seq, 5, '0')), "
        "CONCAT(ELT(1 + seq MOD 3, 'NAR', 'ELMA', 'LİMON'), ' ', seq), 'Aktif' FROM seq_1_to_3000",
        {company()});
    // Refreshes the table's statistics after the bulk insert. The server chooses an index by them,
    // and the index chosen is what this test checks.
    zitra::testing::testDatabase().exec("ANALYZE TABLE stok");
    StockPickList list(run->context);
    // Typing runs a search at each letter, so several statements are recorded. The last one
    // belongs to the complete text, which is why back() is examined.
    const auto byName = zitra::testing::statementsRun(zitra::testing::testDatabase(), [&] {
        zitra::testing::typeText(list.browser()->searchEdit(), "nar 29");
    });
    ASSERT_FALSE(byName.empty());
    EXPECT_EQ(zitra::testing::indexesRead(zitra::testing::testDatabase(), byName.back()),
              QStringList{"stok:ix_stok_adi_anahtar"});
    // Multiples of 3 that contain 29: 33 between 2900 and 2999, 10 in the runs 290-299, 1290-1299
    // and 2290-2299, and 10 that end in 29, such as 129 and 429. Together that is 53.
    EXPECT_EQ(codes(list.browser()).size(), 53)
        << "the pomegranates (every third card) whose number holds 29";
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    const auto byCode = zitra::testing::statementsRun(zitra::testing::testDatabase(), [&] {
        zitra::testing::replaceText(list.browser()->searchEdit(), "s0299");
    });
    ASSERT_FALSE(byCode.empty());
    EXPECT_EQ(zitra::testing::indexesRead(zitra::testing::testDatabase(), byCode.back()),
              QStringList{"stok:ix_stok_kodu_anahtar"});
    EXPECT_EQ(codes(list.browser()), (QStringList{"S02990", "S02991", "S02992", "S02993", "S02994", "S02995",
                                                  "S02996", "S02997", "S02998", "S02999"}));
    // A rare code and one no card has, typed in part: the pattern is tested on the key's index entries, so
    // only the cards that match are read, and none when nothing matches.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"2999", {"S02999"}}, {"s0 999", {"S00999", "S01999", "S02999"}}, {"x0299", {}}, {"S029990", {}}};
    // "2999" occurs in one code, "s0 999" leaves a gap that fits three, "x0299" has a letter no
    // code starts with, and "S029990" is one digit longer than any code. Even the two that find
    // nothing must be answered from the index.
    for (const auto& c : cases) {
        const auto ran = zitra::testing::statementsRun(zitra::testing::testDatabase(), [&] {
            zitra::testing::replaceText(list.browser()->searchEdit(), QString::fromUtf8(c.typed));
        });
        ASSERT_FALSE(ran.empty()) << c.typed;
        EXPECT_EQ(zitra::testing::indexesRead(zitra::testing::testDatabase(), ran.back()),
                  QStringList{"stok:ix_stok_kodu_anahtar"})
            << c.typed;
        EXPECT_TRUE(zitra::testing::testsConditionOnIndex(zitra::testing::testDatabase(), ran.back()))
            << c.typed;
        // Each entry is tested for the pattern first; the company, which the index's range already holds,
        // only where the pattern matched.
        const QStringList tested =
            zitra::testing::indexConditions(zitra::testing::testDatabase(), ran.back());
        ASSERT_EQ(tested.size(), 1) << c.typed;
        EXPECT_TRUE(tested.front().startsWith("stok.KODU_ANAHTAR like ")) << tested.front().toStdString();
        EXPECT_EQ(codes(list.browser()), c.found) << c.typed;
    }
}

// The code search finds the typed text anywhere in the code, in any case and with or without the Turkish
// letters, a blank standing for any run of text and a typed "%" or "_" for itself; the cards come in the
// order of their folded codes.
const char* const kSearchedCodes[] = {"ELM100", "X-ELM-7", "KIRMIZIELM", "elm-küçük", "ÇİÇEK5",
                                      "ŞEF_01", "KEF-09",  "İND%10",     "ıslak3"};

// The expected codes stand in the order the list must show them. For "elm" the folded ELM-KUCUK
// comes before ELM100, as the hyphen sorts before the digit, and then KIRMIZIELM and X-ELM-7. Both
// tests that run these cases compare the order too, so a new case must follow it.
const struct CodeCase {
    const char* typed;
    QStringList found;
} kCodeCases[] = {
    {"ELM1", {"ELM100"}},
    {"-elm-", {"X-ELM-7"}},
    {"zielm", {"KIRMIZIELM"}},
    {"elm", {"elm-küçük", "ELM100", "KIRMIZIELM", "X-ELM-7"}},
    {"Elm-Küç", {"elm-küçük"}},
    {"KUCUK", {"elm-küçük"}},
    {"çiçek", {"ÇİÇEK5"}},
    {"cIcEk5", {"ÇİÇEK5"}},
    {"islak", {"ıslak3"}},
    {"ISLAK3", {"ıslak3"}},
    {"elm 7", {"X-ELM-7"}},
    // "%" and "_" typed are found as themselves; only a blank stands for any run of text.
    {"d%1", {"İND%10"}},
    {"l%7", {}},
    {"l 7", {"X-ELM-7"}},
    {"f_0", {"ŞEF_01"}},
    {"F_01", {"ŞEF_01"}},
    {"ELM1000", {}},
    {"ZZ9", {}},
};

// All the cards share one name, so neither a match nor the order can come from it. They are
// passive, which a code search lists as well.
void insertSearchedCodes() {
    for (const char* code : kSearchedCodes)
        insertCard(QString::fromUtf8(code), QStringLiteral("KART"), "Pasif");
}

// Does for rows read straight from the database what codes() does for a browser, so that the two
// can be compared in the same form.
QStringList codesOf(const std::vector<QVariantMap>& rows) {
    QStringList result;
    for (const auto& row : rows) result.append(row.value("KODU").toString());
    return result;
}

// The code searches among statements a connection ran, each as the range of the code key it read: "whole",
// "first range" (open below), "middle range" or "last range" (open above).
QStringList searchesRun(const std::vector<zitra::testing::RanStatement>& ran) {
    QStringList searches;
    for (const auto& statement : ran) {
        // Leaves out whatever else the connection ran, such as reading the bounds of the ranges or
        // listing the cards without a search.
        if (!statement.sql.contains("`KODU_ANAHTAR` LIKE"))
            continue;
        // The upper bound is exclusive and the lower one inclusive, so neighbouring ranges meet
        // without a gap and no code is read twice. With bound S00750, that card belongs to the
        // second range, not to the first.
        const bool below = statement.sql.contains("`KODU_ANAHTAR` < ?");
        const bool above = statement.sql.contains("`KODU_ANAHTAR` >= ?");
        searches.append(below && above ? "middle range"
                        : below        ? "first range"
                        : above        ? "last range"
                                       : "whole");
    }
    return searches;
}

// Each search read from the code key's index.
TEST(StockSearch, aCodeSearchFindsTheTypedTextAnywhereInTheCode) {
    auto run = makeContext();
    insertSearchedCodes();
    StockPickList list(run->context);
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    // One list takes all the cases in turn, so each search also has to replace the rows of the one
    // before it. A case that finds nothing must leave the list empty.
    for (const auto& c : kCodeCases) {
        const auto ran = zitra::testing::statementsRun(zitra::testing::testDatabase(), [&] {
            zitra::testing::replaceText(list.browser()->searchEdit(), QString::fromUtf8(c.typed));
        });
        ASSERT_FALSE(ran.empty()) << c.typed;
        EXPECT_EQ(zitra::testing::indexesRead(zitra::testing::testDatabase(), ran.back()),
                  QStringList{"stok:ix_stok_kodu_anahtar"})
            << c.typed;
        EXPECT_EQ(codes(list.browser()), c.found) << c.typed;
    }
}

// A company of many cards has its code searches read in parts over ranges of the code key, on connections of
// their own: the list shows what the search read whole shows, page by page, and its own connection reads only
// the first range.
TEST(StockSearch, aCodeSearchReadInPartsFindsWhatTheWholeSearchFinds) {
    auto run = makeContext();
    insertSearchedCodes();
    // While this object lives, the few cards inserted here are enough for a search to be split;
    // without it even 3000 are searched whole. It is made before the list and stays until the test
    // ends.
    const zitra::browse::SplitKeysForTests split(1);
    StockPickList list(run->context);
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    const zitra::browse::BrowseDeclaration declaration = stockPickListDeclaration();
    zitra::db::Database& db = zitra::testing::testDatabase();
    for (const auto& c : kCodeCases) {
        const auto ran = zitra::testing::statementsRun(db, [&] {
            zitra::testing::replaceText(list.browser()->searchEdit(), QString::fromUtf8(c.typed));
        });
        // Typing runs a search at each letter here; each reads the first range on the list's connection.
        EXPECT_EQ(searchesRun(ran).join(", "), QStringList(searchesRun(ran).size(), "first range").join(", "))
            << c.typed;
        // Needed beside the comparison above: had no search run, both sides there would be empty
        // texts and would be equal.
        EXPECT_FALSE(searchesRun(ran).empty()) << c.typed;
        EXPECT_EQ(codes(list.browser()), c.found) << c.typed;
        // Pages of the result cut from the joined parts, against the same pages read whole.
        const zitra::browse::ListQuery query =
            zitra::browse::searchQuery(declaration, 1, QString::fromUtf8(c.typed));
        // Offset and count pairs: everything, the first page, a page from the middle, a page
        // starting at the fourth row, and a single row. For "elm", which finds four cards, {1, 2}
        // must give ELM100 and KIRMIZIELM, and {3, 100} only X-ELM-7. For cases with fewer matches
        // some pages are empty, and both ways of reading must agree on that too.
        for (const auto& [offset, count] : {std::pair{0, 100}, {0, 2}, {1, 2}, {3, 100}, {1, 1}}) {
            const zitra::browse::Statement whole =
                zitra::browse::pageStatement(declaration, company(), query, std::nullopt, offset, count);
            EXPECT_EQ(codesOf(zitra::browse::readPage(db, declaration, company(), query, std::nullopt, offset,
                                                      count)),
                      codesOf(db.rows(whole.sql, whole.params)))
                << c.typed << " from " << offset << ", " << count;
        }
    }
    // One fewer than the parts, because the first range is read on the list's own connection. The
    // count stays the same after all the searches above, so connections are reused and not opened
    // for each search.
    EXPECT_EQ(zitra::db::PartConnections::of(db.settings()).openConnections(),
              zitra::browse::kSearchParts - 1);
    // The program's end closes them; a search after it opens them again.
    zitra::db::PartConnections::closeAll();
    EXPECT_EQ(zitra::db::PartConnections::of(db.settings()).openConnections(), 0);
    zitra::testing::replaceText(list.browser()->searchEdit(), "küç");
    EXPECT_EQ(codes(list.browser()), QStringList{"elm-küçük"});
    EXPECT_EQ(zitra::db::PartConnections::of(db.settings()).openConnections(),
              zitra::browse::kSearchParts - 1);
}

// The ranges' bounds are read at the first search and kept: a card added since, below the first bound or
// above the last, is found all the same, in its place.
TEST(StockSearch, aCardAddedAfterTheRangesWereReadIsFound) {
    auto run = makeContext();
    insertSearchedCodes();
    const zitra::browse::SplitKeysForTests split(1);
    StockPickList list(run->context);
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    // This first search fixes the bounds of the ranges, so the cards inserted after it were not
    // there when the bounds were chosen.
    zitra::testing::replaceText(list.browser()->searchEdit(), "elm");
    ASSERT_EQ(codes(list.browser()), (QStringList{"elm-küçük", "ELM100", "KIRMIZIELM", "X-ELM-7"}));
    // The three new codes fall before all the others, after all the others, and between ELM100 and
    // KIRMIZIELM. The outer ranges are open at their ends, so they take in the first two.
    insertCard("0ELM", "KART");
    insertCard("ZZELM", "KART");
    insertCard("GELM", "KART");
    // Going through another text makes the second "elm" a new search, which has to read the added
    // cards and not merely keep the rows already shown.
    zitra::testing::replaceText(list.browser()->searchEdit(), "el");
    zitra::testing::replaceText(list.browser()->searchEdit(), "elm");
    EXPECT_EQ(codes(list.browser()),
              (QStringList{"0ELM", "elm-küçük", "ELM100", "GELM", "KIRMIZIELM", "X-ELM-7", "ZZELM"}));
}

// A part that fails makes the search run whole on the list's own connection, with no message, and the list
// shows the same cards; the next search is read in parts again.
TEST(StockSearch, aPartThatFailsMakesTheSearchRunWhole) {
    auto run = makeContext();
    insertSearchedCodes();
    const zitra::browse::SplitKeysForTests split(1);
    StockPickList list(run->context);
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    // Makes the list read its bounds and open the other connections before any failure is
    // arranged. Otherwise the failure set for part 0 could fall on the statement that reads the
    // bounds and not on a search.
    zitra::testing::replaceText(list.browser()->searchEdit(), "f 0");
    ASSERT_EQ(codes(list.browser()), (QStringList{"KEF-09", "ŞEF_01"}));
    zitra::db::Database& db = zitra::testing::testDatabase();
    // Part 0 reads on the list's own connection, the others on the pool's.
    for (int part = 0; part < zitra::browse::kSearchParts; ++part) {
        // Part 0 fails on the connection the list itself uses. The others are numbered one lower
        // in the pool: part 1 is connection 0, part 2 is connection 1.
        if (part == 0)
            db.failStatementAt(1);
        else
            zitra::db::PartConnections::of(db.settings()).failNextStatementOf(part - 1);
        const auto ran = zitra::testing::statementsRun(
            db, [&] { zitra::testing::replaceText(list.browser()->searchEdit(), "elm"); });
        // The first search after the failure runs whole on the list's connection, the next in parts again (a
        // statement made to fail never reaches the connection's record).
        const QStringList searches = searchesRun(ran);
        // Typing "elm" searches at each letter, and the failure strikes at "e". If part 0 fails,
        // its statement is not recorded, so the whole search comes first and then the first range
        // for "l". If another part fails, the first range for "e" did run and is recorded before
        // the whole search. Later letters are cut off by mid().
        EXPECT_EQ(searches.mid(0, part == 0 ? 2 : 3).join(", "),
                  part == 0 ? "whole, first range" : "first range, whole, first range")
            << "part " << part;
        ASSERT_FALSE(ran.empty()) << "part " << part;
        EXPECT_EQ(zitra::testing::indexesRead(db, ran.back()), QStringList{"stok:ix_stok_kodu_anahtar"});
        EXPECT_EQ(codes(list.browser()), (QStringList{"elm-küçük", "ELM100", "KIRMIZIELM", "X-ELM-7"}))
            << "part " << part;
        // No failure is pending now, so only first ranges may appear on this connection: falling
        // back to a whole search lasts for one search and does not switch splitting off.
        const auto again = zitra::testing::statementsRun(
            db, [&] { zitra::testing::replaceText(list.browser()->searchEdit(), "elm-"); });
        EXPECT_EQ(searchesRun(again).join(", "),
                  QStringList(searchesRun(again).size(), "first range").join(", "))
            << "part " << part;
        EXPECT_EQ(codes(list.browser()), (QStringList{"elm-küçük", "X-ELM-7"}));
    }
    // Connections the server dropped (a restart, a network break): the search still lists the same cards.
    QVariantList ids(zitra::browse::kSearchParts - 1);
    // Asks each connection of the pool for its own server id. The list of ids has its full size
    // beforehand, so each part writes to its own place whatever the order in which the parts
    // finish.
    zitra::db::PartConnections::of(db.settings())
        .run(zitra::browse::kSearchParts - 1, [&](int part, zitra::db::Database& connection) {
            ids[part] = connection.scalar("SELECT CONNECTION_ID()");
        });
    // Sent on the list's own connection, which is not among the ids collected, so it survives to
    // run the next search.
    for (const QVariant& id : ids) db.exec("KILL CONNECTION ?", {id});
    zitra::testing::replaceText(list.browser()->searchEdit(), "elm");
    EXPECT_EQ(codes(list.browser()), (QStringList{"elm-küçük", "ELM100", "KIRMIZIELM", "X-ELM-7"}));
}

// Each part reads the code key's index over its range, the pattern tested on the entries; a company below
// the threshold is searched whole.
TEST(StockSearch, eachPartOfACodeSearchReadsTheCodeKeysIndex) {
    auto run = makeContext();
    zitra::db::Database& db = zitra::testing::testDatabase();
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('S', LPAD(seq, 5, '0')), "
        "CONCAT('NAR ', seq), 'Aktif' FROM seq_1_to_3000",
        {company()});
    db.exec("ANALYZE TABLE stok");
    const zitra::browse::BrowseDeclaration declaration = stockPickListDeclaration();
    // The three texts stand for ten matches, none, and a great many. The index must serve all of
    // them, not only the rare ones.
    for (const char* typed : {"s0299", "x0299", "9"}) {
        const zitra::browse::ListQuery query = zitra::browse::searchQuery(declaration, 1, typed);
        // Three bounds give four parts: below S00750, from S00750 up to S01500, from S01500 up to
        // S02250, and from S02250 on. They hold 749, 750, 750 and 751 of the 3000 cards. The
        // bounds are passed in by hand, so the statements can be examined without a list and
        // without the threshold.
        const std::vector<zitra::browse::Statement> parts = zitra::browse::partStatements(
            declaration, company(), query, std::nullopt, {"S00750", "S01500", "S02250"}, 100);
        ASSERT_EQ(parts.size(), 4u);
        for (const auto& part : parts) {
            // The part statements were only built, not run by a list. Wrapping the SQL and its
            // parameters in this type lets the index checks used for recorded statements take
            // them.
            const zitra::testing::RanStatement statement{part.sql, part.params};
            EXPECT_EQ(zitra::testing::indexesRead(db, statement), QStringList{"stok:ix_stok_kodu_anahtar"})
                << part.sql.toStdString();
            EXPECT_TRUE(zitra::testing::testsConditionOnIndex(db, statement)) << part.sql.toStdString();
        }
    }
    EXPECT_TRUE(zitra::browse::partStatements(declaration, company(),
                                              zitra::browse::searchQuery(declaration, 1, ""), std::nullopt,
                                              {"S00750"}, 100)
                    .empty())
        << "an empty search lists the cards from the first: nothing to split";
    // No SplitKeysForTests exists in this test, so the list follows the ordinary threshold, which
    // 3000 cards do not reach.
    StockPickList list(run->context);
    zitra::testing::widget<QComboBox>(&list, "kr")->setCurrentIndex(1);
    const auto ran = zitra::testing::statementsRun(
        db, [&] { zitra::testing::replaceText(list.browser()->searchEdit(), "s0299"); });
    ASSERT_FALSE(ran.empty());
    EXPECT_TRUE(ran.back().sql.contains("LIKE")) << "3000 cards are searched whole";
    EXPECT_EQ(codes(list.browser()).size(), 10);
}

}  // namespace

namespace {

// "Stok Kartları" opens on the company's cards by their row number, which alone tells the cards apart: the
// server reads the company's row numbers in their index's order and stops at the first screen, whatever the
// number of cards.
TEST(StockSearch, theCardListOpensByTheRowNumbersIndex) {
    auto run = makeContext();
    zitra::testing::testDatabase().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('R', LPAD(seq, 5, '0')), "
        "CONCAT('NAR ', seq), 'Aktif' FROM seq_1_to_3000",
        {company()});
    zitra::testing::testDatabase().exec("ANALYZE TABLE stok");
    // Held by pointer so that the window can be made inside the recorded call, which catches the
    // statements its constructor runs, and still be there afterwards for the row count.
    std::unique_ptr<StockListWindow> list;
    const auto opening = zitra::testing::statementsRun(
        zitra::testing::testDatabase(), [&] { list = std::make_unique<StockListWindow>(run->context); });
    std::vector<zitra::testing::RanStatement> cardReads;
    // Opening the window may read other tables as well; only reads of the card table are held to
    // the row number index. The check that follows makes sure there was at least one.
    for (const auto& statement : opening)
        if (statement.sql.contains("FROM `stok`"))
            cardReads.push_back(statement);
    ASSERT_FALSE(cardReads.empty());
    for (const auto& statement : cardReads)
        EXPECT_EQ(zitra::testing::indexesRead(zitra::testing::testDatabase(), statement),
                  QStringList{"stok:ix_stok_sirkod_sira"})
            << statement.sql.toStdString();
    EXPECT_EQ(list->browser()->grid()->model()->rowCount(), 150) << "the first screen's cards, not all 3000";
}

}  // namespace

TEST(StockPickList, aWindowThatKeepsItsListFindsItAgainAsItWasLeft) {
    auto run = makeContext();
    insertCard("1", "ELMA");
    insertCard("2", "ARMUT");
    registerStockPickList(run->context.forms());
    // The window on whose behalf the list is kept. The kept list becomes its child and is deleted
    // with it; being declared after the context, the owner goes first.
    QWidget owner;
    QString searchShown;
    // Opens the list, notes what its search field held, types, presses a key and returns what was
    // picked. pick() does not return until the modal list closes, so the input is queued on a
    // timer beforehand and runs inside the dialog's own event loop. Queued after the call, it
    // would never run.
    const auto pickWith = [&](const std::any& request, const QString& typed, Qt::Key key) {
        QTimer::singleShot(0, [&searchShown, typed, key] {
            auto* list = dynamic_cast<StockPickList*>(QApplication::activeModalWidget());
            ASSERT_NE(list, nullptr);
            // Read before anything is typed, so it is the text left from the last use, or empty in
            // a new list.
            searchShown = list->browser()->searchEdit()->text();
            if (!typed.isEmpty())
                zitra::testing::typeText(list->browser()->searchEdit(), typed);
            zitra::testing::pressKey(list->browser()->searchEdit(), key);
        });
        return run->context.forms().pick(QString::fromLatin1(kStockPickListClass), request);
    };
    // The request names the window that keeps the list. Passing the same one again must bring back
    // the same list, while an empty request asks for one that is not kept.
    const zitra::session::KeptPicker kept{&owner};
    const auto first = pickWith(kept, "ARM", Qt::Key_Return);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value("KODU").toString(), "2");
    // Left with Escape this time: the search is still there, and nothing is chosen from the last use.
    EXPECT_FALSE(pickWith(kept, {}, Qt::Key_Escape));
    EXPECT_EQ(searchShown, "ARM");
    // Two picks have been made for this owner by now. A second dialog among its children would
    // mean the list had been built anew and not reused.
    EXPECT_EQ(owner.findChildren<QDialog*>().size(), 1) << "one list per window, made once";
    // A window that keeps nothing gets a fresh list each time.
    EXPECT_FALSE(pickWith(std::any(), {}, Qt::Key_Escape));
    EXPECT_EQ(searchShown, "");
}
