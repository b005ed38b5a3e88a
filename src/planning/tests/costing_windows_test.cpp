// The overhead card, cost calendar and costing windows driven headless as a user does.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "costing_fixture.h"
#include "planning/calendar_store.h"
#include "planning/calendar_window.h"
#include "planning/costing_window.h"
#include "planning/overhead_card_window.h"
#include "planning/overhead_cards.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::testing;
using zitra::session::Answer;

namespace zitra::planning::test {
namespace {

// Logs in, sets the period, registers the three window kinds and shows the one whose class name is
// given. A test fills its tables first, builds this, then works through the helpers below; stored
// rows are looked up afterwards with the key {costingCompany(), 1, 1}.
struct WindowRun {
    // The tables are the test's to fill before the window opens.
    explicit WindowRun(const char* className) {
        run.logInAdministrator();
        // Both period figures are 1 because the tests look rows up, and insert one by hand, under
        // DONEM 1 and DONEMKODU 1. Another value here would make the window work on rows the
        // checks do not read. They are set before the window is shown.
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        registerOverheadCardWindows(run.context.forms());
        registerCalendarWindows(run.context.forms());
        registerCostingWindow(run.context.forms());
        window = showRegistered(run.context, QString::fromLatin1(className));
    }
    // A destructor's body runs before the members are destroyed, so the windows go while the
    // context they were opened from still lives.
    ~WindowRun() { deleteOwnerlessWindows(); }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    // Return is what ends the entry, so the window looks the code up as it does for a user.
    // Replacing the text instead of adding to it lets one test enter several codes in a row.
    void typeCode(const QString& code) const {
        QLineEdit* box = field("KODU");
        box->setFocus();
        replaceText(box, code);
        pressKey(box, Qt::Key_Return);
    }
    // Gives an empty text when nothing was shown. The newest message stays the answer until
    // another comes, so a check after a step that shows none would still read the earlier one.
    QString lastMessage() const {
        return run.prompter.messages().isEmpty() ? QString() : run.prompter.messages().last().text;
    }

    TestContext run;
    // Set by the constructor and not deleted through this pointer; the destructor's clean-up call
    // takes the windows down.
    QWidget* window = nullptr;
};

TEST(OverheadCardWindow, aNewCardIsSavedFoundAgainAndListed) {
    clearCostingTables();
    WindowRun r(kOverheadCardClass);
    r.typeCode("12");
    // Return on a code with no stored card moves on to the name, which shows that the code was
    // accepted as new.
    EXPECT_TRUE(r.field("ADI")->hasFocus());
    typeText(r.field("ADI"), "ELEKTRİK");
    r.field("YASITMAMUHASEBEKODU")->setText("780");
    // An account with a dot in it must come back as the same text. Read as a figure, "770.01"
    // could lose its shape.
    r.field("VERIMLILIKMASRAF")->setText("770.01");
    click(r.window, "Kaydet");
    const auto stored = findOverheadCard(costingDb(), {costingCompany(), 1, 1}, 12);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("ADI").toString(), "ELEKTRİK");
    EXPECT_EQ(stored->value("VERIMLILIKMASRAF").toString(), "770.01");
    // A finished save empties the code, ready for the next card, and the grid already lists the
    // new one without being reopened.
    EXPECT_TRUE(r.field("KODU")->text().isEmpty());
    const auto* grid = widget<QTableView>(r.window, "Kartlar");
    EXPECT_EQ(shownRows(grid), (QList<QStringList>{{"12", "ELEKTRİK"}}));

    // The same code typed again now finds the stored row, so the name and account shown come from
    // the table.
    r.typeCode("12");
    EXPECT_EQ(r.field("ADI")->text(), "ELEKTRİK");
    EXPECT_EQ(r.field("YASITMAMUHASEBEKODU")->text(), "780");
}

// A code is read as every typed figure is: "1.000.000" is the card 1000000 (Qt's own reading made it 0); one
// that reads as no figure is refused with the field's message and nothing is stored.
TEST(OverheadCardWindow, aTypedCodeIsReadAsTheScreensShowFigures) {
    clearCostingTables();
    WindowRun r(kOverheadCardClass);
    r.typeCode("1.000.000");
    typeText(r.field("ADI"), "SU");
    click(r.window, "Kaydet");
    EXPECT_TRUE(findOverheadCard(costingDb(), {costingCompany(), 1, 1}, 1000000));
    // Checked apart from the row above, as a card under 0 would mean the dotted figure had been
    // misread.
    EXPECT_FALSE(findOverheadCard(costingDb(), {costingCompany(), 1, 1}, 0));

    // Two commas cannot make one figure, so this entry stands for any text that does not read as a
    // number.
    r.typeCode("1,2,3");
    replaceText(r.field("ADI"), "GAZ");
    click(r.window, "Kaydet");
    EXPECT_TRUE(r.lastMessage().contains("1,2,3")) << r.lastMessage().toStdString();
    // The one row is the card 1000000 from the first half; the refused entry added nothing, and
    // its text stays in the box to be corrected.
    EXPECT_EQ(costingDb().scalar("SELECT COUNT(*) FROM genelgiderkarti").toInt(), 1);
    EXPECT_EQ(r.field("KODU")->text(), "1,2,3");
}

TEST(OverheadCardWindow, refusalsAndACodeStoredMeanwhileKeepWhatWasTyped) {
    clearCostingTables();
    WindowRun r(kOverheadCardClass);
    // The refusals come in field order: with everything empty the code is asked for first, and the
    // name once a code is there.
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Kodu Alanı Boş");
    r.typeCode("3");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Adı Alanı Boş");
    // The row goes in after the window has looked code 3 up and found it free. The window
    // therefore still holds the card as new, and just the check made at the save can discover that
    // the code is taken.
    costingDb().exec(
        "INSERT INTO genelgiderkarti (SIRKOD, KODU, DONEM, DONEMKODU, ADI) VALUES (?, 3, 1, 1, 'SU')",
        {costingCompany()});
    typeText(r.field("ADI"), "BENİM");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Bu Kod Daha Önce Kullanılmıştır");
    // Both sides are kept: the stored name is still the other card's "SU", and the box still has
    // "BENİM", so the user can choose another code without typing the rest again.
    EXPECT_EQ(findOverheadCard(costingDb(), {costingCompany(), 1, 1}, 3)->value("ADI").toString(), "SU");
    EXPECT_EQ(r.field("ADI")->text(), "BENİM");
}

TEST(OverheadCardWindow, anAccountIsPickedWithF11AndACancelledPickChangesNothing) {
    clearCostingTables();
    WindowRun r(kOverheadCardClass);
    r.typeCode("4");
    // The scripted answer has to be queued before the key is pressed, since F11 asks for the pick
    // at once. The picked row's HesapKodu is what lands in the box.
    r.run.pickers.expectPick("Thesappalanilistesi", QVariantMap{{"HesapKodu", "730.01"}});
    r.field("BUTCEFARKIMUHASEBEKODU")->setFocus();
    pressKey(r.field("BUTCEFARKIMUHASEBEKODU"), Qt::Key_F11);
    EXPECT_EQ(r.field("BUTCEFARKIMUHASEBEKODU")->text(), "730.01");
    // An empty optional plays a list closed without a choice. The box must hold on to the 730.01
    // of the first pick.
    r.run.pickers.expectPick("Thesappalanilistesi", std::nullopt);
    pressKey(r.field("BUTCEFARKIMUHASEBEKODU"), Qt::Key_F11);
    EXPECT_EQ(r.field("BUTCEFARKIMUHASEBEKODU")->text(), "730.01");
    // The expense accounts have no pick list.
    pressKey(r.field("BUTCEMASRAF"), Qt::Key_F11);
    // F11 was pressed three times but two lists were asked for, so the press on BUTCEMASRAF opened
    // none.
    EXPECT_EQ(r.run.pickers.requests().size(), 2);
}

TEST(CalendarWindow, aCalendarStartingOnThePreviousLastDayIsRefusedAndTheNextDayTaken) {
    clearCostingTables();
    // The stored calendar ends on 31.03.2026. A new one starting that same day would share the day
    // with it, while 01.04.2026 follows without overlap.
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    WindowRun r(kCalendarClass);
    r.typeCode("2");
    typeText(r.field("ADI"), "NİSAN");
    replaceText(r.field("BASLANGICTARIHI"), "31.03.2026");
    replaceText(r.field("BITISTARIHI"), "30.04.2026");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihine eşit olmamalıdır");
    // An empty date box may still give its separators and blanks as text, so those are taken out
    // before it is judged empty. The refusal clears the start date and leaves the name as typed.
    EXPECT_TRUE(r.field("BASLANGICTARIHI")->text().remove(u'.').trimmed().isEmpty())
        << r.field("BASLANGICTARIHI")->text().toStdString();
    EXPECT_EQ(r.field("ADI")->text(), "NİSAN");
    // Just the start date is typed again; the name and end date left from the refused attempt are
    // enough for the save to succeed.
    replaceText(r.field("BASLANGICTARIHI"), "01.04.2026");
    click(r.window, "Kaydet");
    const auto stored = findCalendarRow(costingDb(), {costingCompany(), 1, 1}, 2);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("BASLANGICTARIHI").toDate(), QDate(2026, 4, 1));
    // A calendar newly saved starts with ONAY 0, the open state. The closed one in the next test
    // is stored with 1 as the last argument.
    EXPECT_EQ(stored->value("ONAY").toInt(), 0);
    EXPECT_TRUE(r.field("KODU")->text().isEmpty());
}

TEST(CalendarWindow, aClosedCalendarIsShownLockedAndNeitherSavedNorDeleted) {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31), 1);
    WindowRun r(kCalendarClass);
    r.typeCode("1");
    EXPECT_EQ(r.field("ADI")->text(), "MART");
    EXPECT_EQ(r.field("BITISTARIHI")->text(), "31.03.2026");
    for (const char* name : {"KODU", "ADI", "BASLANGICTARIHI", "BITISTARIHI"})
        EXPECT_FALSE(r.field(name)->isEnabled()) << name;
    // The buttons still answer while the boxes are locked, so the refusal has to come from the
    // commands themselves, and delete and save have a message of their own.
    click(r.window, "Sil");
    EXPECT_EQ(r.lastMessage(), "Bu Mali Takvim Hareketi Kullanılmıştır Silemezsiniz");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Bu Mali Takvim Maliyetlendirilmiştir");
    EXPECT_TRUE(findCalendarRow(costingDb(), {costingCompany(), 1, 1}, 1));
    // GeriAl lets go of the closed calendar, and the four boxes must be usable again, or no other
    // calendar could be entered in this window.
    click(r.window, "GeriAl");
    for (const char* name : {"KODU", "ADI", "BASLANGICTARIHI", "BITISTARIHI"})
        EXPECT_TRUE(r.field(name)->isEnabled()) << name;
}

TEST(CostingWindow, aPickedCalendarShowsItsRangeAndTheRunReportsItsEnd) {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Worked figures: 100 of overhead falls on a single receipt line of 4 at a price of 5, which
    // adds 100 / 4 = 25 to the unit price. The line must end at 5 + 25 = 30.
    storeOverhead(1, 1, 100, QDate(2026, 3, 1), QDate(2026, 3, 31));
    storeCard("A");
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 5);
    WindowRun r(kCostingWindowClass);
    QLineEdit* code = r.field("MaliTakvimKodu");
    // The scripted row holds the columns the window reads from a pick. ONAY 0 lets it be taken; a
    // row with 1 is refused, as the last test here shows. KODU arrives as 1.0 and must be shown as
    // "1".
    r.run.pickers.expectPick("Tmaliyettakvimilistesi", QVariantMap{{"KODU", 1.0},
                                                                   {"ONAY", 0},
                                                                   {"BASLANGICTARIHI", QDate(2026, 3, 1)},
                                                                   {"BITISTARIHI", QDate(2026, 3, 31)}});
    code->setFocus();
    pressKey(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(r.field("BaslangicTarihi")->text(), "01.03.2026");
    EXPECT_EQ(r.field("BitisTarihi")->text(), "31.03.2026");
    click(r.window, "Maliyetlendir");
    EXPECT_EQ(r.lastMessage(), "Maliyetlendirme İşlemi Tamamlanmıştır");
    EXPECT_DOUBLE_EQ(receiptLine(1, 1)["FIYATI"].toDouble(), 30);
    EXPECT_TRUE(r.field("MalzemeKodu")->text().isEmpty());
    EXPECT_FALSE(widget<QProgressBar>(r.window, "Ilerleme1")->isVisible());
    // The same button pressed again must not report a second completed run.
    click(r.window, "Maliyetlendir");
    EXPECT_EQ(r.lastMessage(), "Belirtilen Aralıkta Mali Takvim Bulunamadı");
}

// The bars show only while a run works: the window keeps its size across the run, and its button its place
// (it once grew at the first run, the button moving from under the pointer).
TEST(CostingWindow, theWindowKeepsItsSizeAndItsButtonItsPlaceAcrossARun) {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    storeOverhead(1, 1, 100, QDate(2026, 3, 1), QDate(2026, 3, 31));
    storeCard("A");
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 5);
    WindowRun r(kCostingWindowClass);
    // Size and position are measured once the window is really on screen; before that the layout
    // may not have settled and the comparison would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r.window));
    auto* run = widget<QPushButton>(r.window, "Maliyetlendir");
    const QSize size = r.window->size();
    // The place is taken relative to the window, so a window moved on the screen makes no
    // difference.
    const QPoint at = run->mapTo(r.window, QPoint());
    typeText(r.field("MaliTakvimKodu"), "1");
    click(r.window, "Maliyetlendir");
    // Asserted, not just expected: if the run had been refused, the bars might not have shown and
    // an unchanged size would prove nothing.
    ASSERT_EQ(r.lastMessage(), "Maliyetlendirme İşlemi Tamamlanmıştır");
    QTest::qWait(50);  // what the run asked of the layout is carried out
    EXPECT_EQ(r.window->size(), size);
    EXPECT_EQ(run->mapTo(r.window, QPoint()), at);
}

TEST(CostingWindow, aTypedCodeTakesItsOwnCalendarsRangeAndAClosedPickIsRefused) {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    storeCalendar(2, QDate(2026, 4, 1), QDate(2026, 4, 30));
    WindowRun r(kCostingWindowClass);
    QLineEdit* code = r.field("MaliTakvimKodu");
    // The pick is refused for its ONAY of 1 and the code box stays empty, so a closed calendar
    // cannot get in by way of the list.
    r.run.pickers.expectPick("Tmaliyettakvimilistesi", QVariantMap{{"KODU", 1.0}, {"ONAY", 1}});
    code->setFocus();
    pressKey(code, Qt::Key_F11);
    EXPECT_EQ(r.lastMessage(), "Bu Mali Takvim Maliyetlendirilmiştir");
    EXPECT_TRUE(code->text().isEmpty());
    // Two calendars are stored so that the range shown can be told apart: code 2 must give April's
    // start, not March's. The code is typed without Return, so the click itself has to fetch the
    // range.
    typeText(code, "2");
    click(r.window, "Maliyetlendir");
    EXPECT_EQ(r.field("BaslangicTarihi")->text(), "01.04.2026");
    EXPECT_EQ(r.lastMessage(), "Belirtilen Aralıkta Mali Takvim Bulunamadı");
    typeText(code, "x");
    EXPECT_EQ(code->text(), "2");  // only digits are taken
}

}  // namespace
}  // namespace zitra::planning::test
