// Wage cards: the store against the real database, the card window and the picker driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "code_forms/code_pick_list.h"
#include "db/change_counter.h"
#include "labour/labour_forms.h"
#include "labour/tests/labour_test_support.h"
#include "labour/wage_cards.h"
#include "session/form_registry.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::labour;
using namespace zitra::labour::support;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Empties whole tables, not just this company's rows. The tests count yevmiye without a company
// filter, so a card left by an earlier test would spoil the expected 0 or 1.
void clearCards() {
    zitra::testing::clearTables({"yevmiye", "grup"});
}

// Reads the stored row past the store's own functions. Its SURUM value is what the tests hand back
// to stand for a window that has loaded the card.
QVariantMap card(const char* code) {
    return row(QStringLiteral("SELECT * FROM yevmiye WHERE SIRKOD = ? AND KODU = ?"),
               {company(), QString::fromLatin1(code)});
}

}  // namespace

// The proposal follows the card's number and not its code text: A7 and B are no numbers, yet 12 is
// the highest on file, so 13 comes next. An empty table gives 1.
TEST(WageCardStore, theNextCodeFollowsTheHighestCardNumber) {
    clearCards();
    EXPECT_EQ(proposedWageCode(db(), company()), QStringLiteral("1"));
    insertWageCard("A7", "BİR", 1, 1, 7);
    insertWageCard("B", "İKİ", 1, 1, 12);
    // A card of another company with a higher number. Were the company left out of the search, the
    // proposal would be 100.
    exec(QStringLiteral("INSERT INTO yevmiye (SIRKOD, KODU, BARKODU) VALUES ('ZZ', '99', 99)"));
    EXPECT_EQ(proposedWageCode(db(), company()), QStringLiteral("13"));
}

TEST(WageCardStore, aNewCardGoesInAndACalledUpOneIsWrittenOver) {
    clearCards();
    // A save that succeeds returns nothing, hence ASSERT_FALSE; a refusal comes back as a value
    // with a message. The fifth field says whether the card was called up, the last is the SURUM
    // it was loaded with, empty for a new card.
    ASSERT_FALSE(saveWageCard(db(), company(), {"4", "BUDAMA", 900.0, 110.0, false, {}}));
    QVariantMap stored = card("4");
    EXPECT_EQ(stored.value("ADI").toString(), QStringLiteral("BUDAMA"));
    EXPECT_DOUBLE_EQ(stored.value("SFIYAT1").toDouble(), 900);
    EXPECT_DOUBLE_EQ(stored.value("SFIYAT1TEMP").toDouble(), 110);
    EXPECT_DOUBLE_EQ(stored.value("BARKODU").toDouble(), 4);
    EXPECT_DOUBLE_EQ(stored.value("OZELKODU").toDouble(), 4);
    // Called up this time, so the entry carries the SURUM just read. The count of 1 below shows
    // that the row was updated and no second one added.
    ASSERT_FALSE(saveWageCard(db(), company(), {"4", "BUDAMA", 950.0, 110.0, true, stored.value("SURUM")}));
    EXPECT_DOUBLE_EQ(card("4").value("SFIYAT1").toDouble(), 950);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM yevmiye")), 1);
}

TEST(WageCardStore, refusalsWriteNothing) {
    clearCards();
    insertWageCard("4", "BUDAMA", 900, 110, 4);
    struct Case {
        WageCardEntry entry;
        QString message;
    };
    // A name of one space counts as empty, and "2,5" is refused although it reads as a number with
    // a decimal comma: a code must be whole. Texts are compared to the letter, doubled spaces
    // included.
    const Case cases[] = {
        {{"", "X", 1.0, 1.0, false, {}}, QStringLiteral("Ekranda   Bilgi Yok")},
        {{"5", " ", 1.0, 1.0, false, {}}, QStringLiteral("Malzeme Adı  Boş Olamaz !")},
        {{"5A", "X", 1.0, 1.0, false, {}}, QStringLiteral("Kod Sayısal Olmalıdır")},
        {{"2,5", "X", 1.0, 1.0, false, {}}, QStringLiteral("Kod Sayısal Olmalıdır")},
        // Called up as new while another user stored the code: not overwritten.
        {{"4", "HASAT", 1.0, 1.0, false, {}}, QStringLiteral("Bu Kod Daha Önce Kullanılmıştır")},
    };
    for (const Case& c : cases) {
        const auto refused = saveWageCard(db(), company(), c.entry);
        // Must be an ASSERT: the next line dereferences the refusal, which is empty when the save
        // went through.
        ASSERT_TRUE(refused) << c.message.toStdString();
        EXPECT_EQ(refused->message, c.message);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM yevmiye")), 1);
    EXPECT_EQ(card("4").value("ADI").toString(), QStringLiteral("BUDAMA"));
}

// Two windows are played by one SURUM used twice. The first save with it changes the stored value,
// so the second save and the delete come with an outdated one.
TEST(WageCardStore, aCardChangedInAnotherWindowIsNeitherOverwrittenNorDeleted) {
    clearCards();
    ASSERT_FALSE(saveWageCard(db(), company(), {"4", "BUDAMA", 900.0, 110.0, false, {}}));
    const QVariant loaded = card("4").value("SURUM");
    ASSERT_FALSE(saveWageCard(db(), company(), {"4", "BUDAMA", 1000.0, 110.0, true, loaded}));
    // A stale card is reported by an exception, unlike the refusals of entry rules, which are
    // returned. Callers have to handle both.
    EXPECT_THROW(saveWageCard(db(), company(), {"4", "BUDAMA", 1.0, 1.0, true, loaded}),
                 zitra::db::StaleWindow);
    EXPECT_THROW(deleteWageCard(db(), company(), "4", loaded), zitra::db::StaleWindow);
    EXPECT_DOUBLE_EQ(card("4").value("SFIYAT1").toDouble(), 1000);
    // With the SURUM read afresh the same delete goes through, so it was the outdated value that
    // stopped it above.
    deleteWageCard(db(), company(), "4", card("4").value("SURUM"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM yevmiye")), 0);
}

namespace {

// Starts a window test from empty tables, an administrator's login and the registered labour
// forms. Registration has to come before open(), which asks for the window by class name.
struct CardRun {
    zitra::testing::TestContext run;
    CardRun() {
        clearCards();
        run.logInAdministrator();
        registerLabourForms(run.context.forms());
    }
    // The tests that call this delete the window themselves at their end, while the context it was
    // opened from still exists.
    QWidget* open() { return run.context.forms().open(QString::fromLatin1(kWageCardClass), {}); }
};

}  // namespace

TEST(WageCardWindow, aCardIsTypedSavedCalledUpAndDeleted) {
    CardRun r;
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Yevmiye Kartı- Fiyat Girişi"));
    auto* code = widget<QLineEdit>(window, "Edit1");
    code->setFocus();
    // Return on an empty code fills in the proposed one, which is 1 because CardRun has just
    // emptied the table.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    auto* name = widget<QLineEdit>(window, "ADI");
    typeText(name, "günlük iş");
    EXPECT_EQ(name->text(), QStringLiteral("GÜNLÜK İŞ"));
    typeText(widget<QLineEdit>(window, "SFIYAT1"), "750,5");
    typeText(widget<QLineEdit>(window, "SFIYAT1TEMP"), "95");
    pressKey(window, Qt::Key_F2);
    // The comma typed in "750,5" is the decimal sign, so 750.5 is stored.
    EXPECT_DOUBLE_EQ(card("1").value("SFIYAT1").toDouble(), 750.5);
    EXPECT_EQ(card("1").value("ADI").toString(), QStringLiteral("GÜNLÜK İŞ"));
    // After F2 the window is blank again and ready for the next card, which is why the code is
    // typed anew further down to call the card up.
    EXPECT_TRUE(code->text().isEmpty());

    // A code that is no whole number is refused as typed.
    code->setFocus();
    typeText(code, "X1");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Kod Sayısal Olmalıdır"));
    code->clear();
    typeText(code, "1");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("GÜNLÜK İŞ"));
    // The answer has to be lined up before F3 is pressed, since the question is asked while the
    // key is being handled.
    r.run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
    pressKey(window, Qt::Key_F3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM yevmiye")), 0);
    delete window;
}

TEST(WageCardWindow, f11TakesTheCardPickedFromTheList) {
    CardRun r;
    insertWageCard("3", "BUDAMA", 900, 110, 3);
    QWidget* window = r.open();
    auto* code = widget<QLineEdit>(window, "Edit1");
    code->setFocus();
    // The pick is prepared before F11 for the same reason. Its row holds just KODU and ADI, so the
    // 900 checked below can only come from the stored card.
    r.run.pickers.expectPick(QString::fromLatin1(kWagePickListClass),
                             QVariantMap{{"KODU", "3"}, {"ADI", "BUDAMA"}});
    pressKey(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), QStringLiteral("3"));
    EXPECT_EQ(widget<QLineEdit>(window, "SFIYAT1")->text(), QStringLiteral("900"));
    delete window;
}

TEST(WagePickList, searchesByTheChosenKindFiltersByGroupAndReturnsTheCard) {
    CardRun r;
    insertWageCard("1", "GÜNLÜK İŞ", 700, 90, 1);
    insertWageCard("2", "BAĞ BUDAMA İŞİ", 900, 110, 2);
    insertWageCard("3", "HASAT", 800, 100, 3);
    // Puts cards 2 and 3 in group 5 and leaves card 1 outside it; group 6 gets no card.
    exec(QStringLiteral("UPDATE yevmiye SET GRUPKODU1 = 5 WHERE KODU IN ('2', '3')"));
    exec(QStringLiteral("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 5, 'BAHÇE'), (?, 6, 'DEPO')"),
         {company(), company()});
    zitra::code_forms::CodePickList list(r.run.context, wagePickList());
    auto* grid = widget<QTableView>(&list, "liste");
    ASSERT_EQ(shownRowCount(grid), 3);
    // Rows stand in order of name, not code: BAĞ, GÜNLÜK, HASAT. Card 2 is therefore in row 0, and
    // card 3 in row 2, where it is picked at the end.
    EXPECT_EQ(shownText(grid, 0, 1), QStringLiteral("BAĞ BUDAMA İŞİ"));
    // Two words: the first, then anywhere after it the second.
    typeText(widget<QLineEdit>(&list, "ara"), "bağ işi");
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 0), QStringLiteral("2"));
    widget<QLineEdit>(&list, "ara")->clear();
    auto* menu = widget<QMenu>(&list, "groupMenu");
    QAction* garden = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == QStringLiteral("BAHÇE"))
            garden = entry;
    ASSERT_NE(garden, nullptr);
    garden->trigger();
    EXPECT_EQ(shownRowCount(grid), 2);
    // The last menu entry lifts the group filter, so the count goes from 2 back to 3.
    menu->actions().last()->trigger();
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("FİLTRELEMEYİ İPTALET"));
    EXPECT_EQ(shownRowCount(grid), 3);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    pressKey(grid, Qt::Key_Return);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value("KODU").toString(), QStringLiteral("3"));
    // The chosen row carries more than code and name. TimeSheetEditor::fillKind, for one, reads
    // BARKODU and URETICIKODU from the card it is given.
    EXPECT_TRUE(list.chosenRow()->contains(QStringLiteral("BARKODU")));
    EXPECT_TRUE(list.chosenRow()->contains(QStringLiteral("URETICIKODU")));
}

// Return with nothing to pick ends in No and an empty chosenRow(), so a caller must test it before
// reading a column.
TEST(WagePickList, anEmptyListGivesNoChoice) {
    CardRun r;
    zitra::code_forms::CodePickList list(r.run.context, wagePickList());
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), zitra::code_forms::PickResult::No);
    EXPECT_FALSE(list.chosenRow());
}
