/*
 * Works the main program's pallet entry window with keys and clicks, then checks its fields, its
 * messages and the rows it stores. The window is opened through the form registry, a complete
 * pallet is typed into it, and the save button is clicked. Questions and the label preview are
 * answered by the test context, which has to be told the answer before the click that brings them
 * up. A station that writes to the same table at the same time is played by inserting rows
 * directly. The last case calls the save service without a window.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <tuple>

#include "db/change_counter.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/packed_pallet.h"
#include "weighing/packed_pallet_window.h"
#include "weighing/pallet_entry.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

// Holds the database fixture together with a test context of its own, so windows, recorded
// messages and expected dialogs start fresh for each test.
class PalletEntry : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        run.logInAdministrator();
        // Product M01 and customer 7 are the cards that the typed codes look up. The customer's
        // AFIRKOD, X7, is stored with the pallet as OZELKODU.
        putStock("M01", "PORTAKAL");
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, AFIRKOD) VALUES (?, 7, 'İHRACATÇI A', 'X7')",
                  {kCompany});
        // Has to come before open(), which asks the registry for the window by its class name.
        registerMainProgramPalletWindows(run.context.forms());
    }

    // A stored pallet as the station writes it.
    void putPallet(double number, const QVariantMap& more = {}) {
        PalletRecord row{{"SIRKOD", kCompany},  {"FISTUR", kPackedPallet},
                         {"GIRISKODU", number}, {"MALADI", "İSTASYON"},
                         {"BURUT", 500},        {"GIRISTARIHI", QDate(2024, 1, 10)}};
        // A value given by the test replaces the default under the same column, for example BURUT
        // 600 instead of 500.
        for (auto it = more.cbegin(); it != more.cend(); ++it) row.insert(it.key(), it.value());
        insertPallet(db(), row, zitra::db::saveMark());
    }

    QWidget* open() {
        QWidget* window = run.context.forms().openKept(QString::fromLatin1(kPalletEntryClass));
        // A widget reports keyboard focus only while its window is active, so the focus checks
        // depend on this wait.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    // The boxes carry the names of the columns they fill, so a test uses the same word for the
    // field and for the stored value.
    QLineEdit* box(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }

    // What a user types for the pallet of the checks: product M01, customer 7, pallet 5, batch 12, size 3.
    void typePallet(QWidget* window, const QString& gross = "812,6") {
        replaceText(box(window, "MALKODU"), "M01");
        // Return looks the code up and fills in the name. The save checks the names MALADI and
        // FIRMAADI, so typing the codes without Return would not be enough.
        pressKey(box(window, "MALKODU"), Qt::Key_Return);
        replaceText(box(window, "FIRKOD"), "7");
        pressKey(box(window, "FIRKOD"), Qt::Key_Return);
        replaceText(box(window, "PALETNO"), "5");
        replaceText(box(window, "PARTNO"), "12");
        replaceText(box(window, "BOY"), "3");
        replaceText(box(window, "ADET"), "48");
        replaceText(box(window, "PALETDARA"), "22");
        replaceText(box(window, "KASADARA"), "0,8");
        replaceText(box(window, "BURUT"), gross);
    }

    void saveExpectingLabel(QWidget* window) {
        // Set up before the click because the label preview comes up during the save. Rejecting it
        // does not undo the save: the row is there afterwards.
        run.dialogs.expectReject("ReportPreview");
        click(window, "saveButton");
    }

    // A pallet that does not exist gives an empty map, whose values read as 0 or as empty text.
    QVariantMap stored(double number) {
        return loadPallet(db(), kCompany, kPackedPallet, number).value_or(QVariantMap{});
    }

    zitra::testing::TestContext run;
};

TEST_F(PalletEntry, tareAndNetFollowTheTypedWeightsAndAreStored) {
    QWidget* window = open();
    EXPECT_EQ(box(window, "GIRISKODU")->text(), "1");
    typePallet(window);
    // 48 crates of 0,8 and a pallet of 22 make 38,4 + 22 = 60,4, which leaves 812,6 - 60,4 =
    // 752,2.
    EXPECT_EQ(box(window, "DARA")->text(), "60,4");
    EXPECT_EQ(box(window, "NET")->text(), "752,2");
    // Without a crate tare the tare is the pallet's alone.
    replaceText(box(window, "KASADARA"), "0");
    EXPECT_EQ(box(window, "DARA")->text(), "22");
    // Now 812,6 - 22; the crate count of 48 no longer matters.
    EXPECT_EQ(box(window, "NET")->text(), "790,6");
    // Puts the crate tare back, so that the row is stored with 60,4 and 752,2.
    replaceText(box(window, "KASADARA"), "0,8");
    saveExpectingLabel(window);
    const QVariantMap row = stored(1);
    EXPECT_DOUBLE_EQ(row.value("DARA").toDouble(), 60.4);
    EXPECT_DOUBLE_EQ(row.value("NET").toDouble(), 752.2);
    EXPECT_EQ(row.value("MALADI").toString(), "PORTAKAL");
    EXPECT_EQ(row.value("FIRMAADI").toString(), "İHRACATÇI A");
    EXPECT_EQ(row.value("OZELKODU").toString(), "X7");
    // The pieces are 27, the product M01, S and pallet 5, PL and batch 12, PT and the number 1.
    // Size 3 does not appear.
    EXPECT_EQ(row.value("BARKODU").toString(), "27M01S5PL12PT1");
    // A new pallet is waiting for a vehicle: loading slip 0, no loading date; the empty time is the clock's.
    EXPECT_DOUBLE_EQ(row.value("YUKLEMEFISNO").toDouble(), 0);
    // An empty date may come back as an invalid value or as a null one, and both count as no
    // loading date.
    EXPECT_FALSE(row.value("YUKLEMETARIHI").isValid() && !row.value("YUKLEMETARIHI").isNull());
    EXPECT_EQ(row.value("GIRISSAATI").toTime(), QTime(10, 0));
    EXPECT_EQ(run.dialogs.shown().size(), 1u);
    // The next pallet of the batch: next number, weights and pallet number cleared, the rest kept.
    EXPECT_EQ(box(window, "GIRISKODU")->text(), "2");
    EXPECT_TRUE(box(window, "BURUT")->text().isEmpty());
    EXPECT_TRUE(box(window, "PALETNO")->text().isEmpty());
    EXPECT_EQ(box(window, "MALADI")->text(), "PORTAKAL");
    EXPECT_EQ(box(window, "PARTNO")->text(), "12");
    EXPECT_TRUE(box(window, "PALETNO")->hasFocus());
}

TEST_F(PalletEntry, aNumberTheStationTookMeanwhileGoesToTheNextFreeOne) {
    // The highest stored number is 344, so the window offers 345.
    putPallet(344);
    QWidget* window = open();
    EXPECT_EQ(box(window, "GIRISKODU")->text(), "345");
    typePallet(window);
    // Takes 345 after the window has already shown it, as a station would between opening and
    // saving.
    putPallet(345, {{"BARKODU", "ISTASYON345"}});
    saveExpectingLabel(window);
    // The barcode ends in the number really stored, not in the 345 that was on screen. Building it
    // before the number is settled would put another pallet's number on the label.
    EXPECT_EQ(stored(346).value("BARKODU").toString(), "27M01S5PL12PT346");
    EXPECT_EQ(stored(346).value("MALADI").toString(), "PORTAKAL");
    // The station's pallet is as it stored it.
    EXPECT_EQ(stored(345).value("BARKODU").toString(), "ISTASYON345");
    EXPECT_EQ(stored(345).value("MALADI").toString(), "İSTASYON");
    EXPECT_EQ(box(window, "GIRISKODU")->text(), "347");
}

TEST_F(PalletEntry, aLoadedPalletIsChangedInPlaceKeepingWhatOthersStored) {
    // ANAGIRISKODU, NET2 and DEPOADI are columns the window does not show. They are filled here to
    // prove that a save from the window leaves them alone.
    putPallet(9, {{"MALKODU", "M01"},
                  {"MALADI", "PORTAKAL"},
                  {"FIRMAADI", "İHRACATÇI A"},
                  {"BOY", "2"},
                  {"PALETNO", "4"},
                  {"PARTNO", "8"},
                  {"YUKLEMEFISNO", 31},
                  {"YUKLEMETARIHI", QDate(2024, 1, 12)},
                  {"ANAGIRISKODU", 77},
                  {"NET2", 480},
                  {"DEPOADI", "SOĞUK HAVA"},
                  {"BURUT", 600},
                  {"DARA", 30}});
    QWidget* window = open();
    // This choice stops the tare from being worked out again. Loading does not need it: the delete
    // test loads pallets by number and Return alone.
    click(widget<QRadioButton>(window, "EskiFis"));
    replaceText(box(window, "GIRISKODU"), "9");
    pressKey(box(window, "GIRISKODU"), Qt::Key_Return);
    EXPECT_EQ(box(window, "YUKLEMEFISNO")->text(), "31");
    EXPECT_TRUE(box(window, "YUKLEMEFISNO")->isReadOnly());
    EXPECT_TRUE(box(window, "GIRISTARIHI")->hasFocus());
    // Under "Eski Fiş" the weights stay as typed.
    replaceText(box(window, "BURUT"), "650");
    // The row was put in with a tare of 30 and without a crate count or crate tare, so a
    // recalculation could not arrive at 30.
    EXPECT_EQ(box(window, "DARA")->text(), "30");
    saveExpectingLabel(window);
    const QVariantMap row = stored(9);
    EXPECT_DOUBLE_EQ(row.value("BURUT").toDouble(), 650);
    EXPECT_DOUBLE_EQ(row.value("YUKLEMEFISNO").toDouble(), 31);
    EXPECT_EQ(row.value("YUKLEMETARIHI").toDate(), QDate(2024, 1, 12));
    EXPECT_DOUBLE_EQ(row.value("ANAGIRISKODU").toDouble(), 77);
    EXPECT_DOUBLE_EQ(row.value("NET2").toDouble(), 480);
    EXPECT_EQ(row.value("DEPOADI").toString(), "SOĞUK HAVA");
    // Built again on the save from the loaded pallet 4, batch 8 and number 9.
    EXPECT_EQ(row.value("BARKODU").toString(), "27M01S4PL8PT9");
    // Still one row: the save changed pallet 9 and did not add a copy.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 1);
    // The next pallet does not carry the loaded pallet's hidden columns.
    typePallet(window);
    saveExpectingLabel(window);
    EXPECT_DOUBLE_EQ(stored(10).value("ANAGIRISKODU").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(10).value("YUKLEMEFISNO").toDouble(), 0);
    EXPECT_TRUE(stored(10).value("DEPOADI").toString().isEmpty());
}

TEST_F(PalletEntry, theChecksStopTheSaveInTheirOrder) {
    // The field to empty, the message expected for it and the field that gets the focus. For the
    // two names the focus goes to the code field, since a name is filled in from its code.
    struct Case {
        const char* emptied;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {{"MALADI", "Malın Adını Girmediniz", "MALKODU"},
                          {"FIRMAADI", "Firma Adını Girmediniz", "FIRKOD"},
                          {"GIRISTARIHI", "Giriş Tarihi Boş", "GIRISTARIHI"},
                          {"BOY", "Boy  Girmediniz", "BOY"},
                          {"BURUT", "Tartma İşlemi Yapılmadı Henüz", "BURUT"}};
    QWidget* window = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied);
        // A refused save leaves the fields as they are, so the one emptied in the previous round
        // has to be filled again.
        typePallet(window);
        // typePallet does not type a date, so the round that empties it would otherwise affect the
        // ones after it.
        box(window, "GIRISTARIHI")->setText("15.01.2024");
        if (QString::fromLatin1(c.emptied) == "MALADI" || QString::fromLatin1(c.emptied) == "FIRMAADI")
            box(window, c.emptied)->clear();
        else
            replaceText(box(window, c.emptied), "");
        run.prompter.clearRecorded();
        click(window, "saveButton");
        // Comparing the whole list also proves that the save stops at the failed check and adds no
        // further message.
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(box(window, c.focused)->hasFocus());
    }
    // A gross of 0 kg is no weighing.
    typePallet(window, "0");
    run.prompter.clearRecorded();
    click(window, "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
    // Six refused saves have left no row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 0);
}

TEST_F(PalletEntry, onlyALoadedPalletIsDeletedAndNotOneOnALoadingSlip) {
    putPallet(3, {{"YUKLEMEFISNO", 12}});
    putPallet(4);
    QWidget* window = open();
    // A number typed without Enter names no pallet of the window.
    replaceText(box(window, "GIRISKODU"), "4");
    // Answered with Yes, so that pallet 4 survives because it was not loaded and not because the
    // user declined.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    click(window, "deleteButton");
    EXPECT_TRUE(loadPallet(db(), kCompany, kPackedPallet, 4).has_value());

    // Pallet 3 is on loading slip 12 and stays; pallet 4 is on none and goes.
    for (const auto& [number, kept] : {std::pair{3.0, true}, std::pair{4.0, false}}) {
        replaceText(box(window, "GIRISKODU"), QString::number(number));
        pressKey(box(window, "GIRISKODU"), Qt::Key_Return);
        run.prompter.clearRecorded();
        run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
        click(window, "deleteButton");
        EXPECT_EQ(loadPallet(db(), kCompany, kPackedPallet, number).has_value(), kept);
        // The kept pallet is explained with one message, while the deleted one goes without any.
        EXPECT_EQ(run.prompter.messageTexts(), kept ? QStringList{kPalletOnLoadingSlip} : QStringList{});
    }
}

// A paste into a digit field puts the clipboard's digits in at the caret and skips the rest, whichever way it
// is made; a selection is not replaced. The pallet saved holds digits only, and so does its barcode.
TEST_F(PalletEntry, aPasteIntoADigitFieldTakesTheClipboardsDigitsAlone) {
    QWidget* window = open();
    // Fills in a whole pallet first, so that the save at the end passes the checks.
    typePallet(window);
    enum class Paste { CtrlV, ShiftInsert, Menu };
    const auto paste = [&](QLineEdit* field, Paste how) {
        field->setFocus();
        if (how == Paste::CtrlV) {
            pressKey(field, Qt::Key_V, Qt::ControlModifier);
        } else if (how == Paste::ShiftInsert) {
            pressKey(field, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // The click goes to the native window, in window coordinates. Sent straight to the
            // field, a simulated right click would not produce the event that opens a context
            // menu.
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                              field->mapTo(window, field->rect().center()));
            // Reached while the menu is up, so the field has to show its menu without blocking.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failed assertion leaves just this lambda. The loop goes on, and the text
            // comparison after it still runs.
            ASSERT_NE(menu, nullptr) << "the field's menu";
            auto* action = menu->findChild<QAction*>("pasteDigits");
            ASSERT_NE(action, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    };
    // Skipped characters close up, so "4,8" becomes 48. With the caret at Home, "x1y" puts its 1
    // in front of the 3 and gives 13. With 13 selected, pasting 7 gives 713: the digit lands
    // before the selection, which stays. A clipboard without digits changes nothing.
    struct Case {
        const char* column;
        const char* before;
        Qt::Key caretKey;  // pressed before the paste: End, Home, or Ctrl+A as Key_A
        const char* clipboard;
        Paste how;
        const char* after;
    } cases[] = {
        {"PALETNO", "", Qt::Key_End, "5a-", Paste::CtrlV, "5"},
        {"BOY", "", Qt::Key_End, "abc", Paste::Menu, ""},
        {"ADET", "", Qt::Key_End, "4,8", Paste::ShiftInsert, "48"},
        {"BOY", "3", Qt::Key_Home, "x1y", Paste::Menu, "13"},
        {"BOY", "13", Qt::Key_A, "7", Paste::CtrlV, "713"},
        {"BOY", "713", Qt::Key_A, "-", Paste::ShiftInsert, "713"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.clipboard);
        QLineEdit* field = box(window, c.column);
        replaceText(field, QString::fromUtf8(c.before));
        if (c.caretKey == Qt::Key_A)
            pressKey(field, Qt::Key_A, Qt::ControlModifier);
        else
            pressKey(field, c.caretKey);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        run.prompter.clearRecorded();
        paste(field, c.how);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
        // Skipping is silent, unlike a typed letter, which brings up a message.
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    }
    // The pastes have left 713 in the size field.
    replaceText(box(window, "BOY"), "3");
    saveExpectingLabel(window);
    const QVariantMap row = stored(1);
    EXPECT_EQ(row.value("PALETNO").toString(), "5");
    EXPECT_EQ(row.value("BOY").toString(), "3");
    EXPECT_DOUBLE_EQ(row.value("ADET").toDouble(), 48);
    EXPECT_EQ(row.value("BARKODU").toString(), "27M01S5PL12PT1");
}

TEST_F(PalletEntry, lettersInTheDigitFieldsAreRefusedAndACommaReadsInTheWeights) {
    QWidget* window = open();
    for (const char* name : {"BOY", "PALETNO", "ADET"}) {
        SCOPED_TRACE(name);
        run.prompter.clearRecorded();
        // Goes in key by key: the 1 is accepted and the letter is dropped with one message.
        zitra::testing::typeText(box(window, name), "1a");
        EXPECT_EQ(box(window, name)->text(), "1");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yalnızca sayısal değer girilebilir"});
    }
    // A gross typed with a point or a comma is the same weight.
    for (const auto& [typed, net] : {std::pair{"812.6", "752,2"}, std::pair{"812,6", "752,2"}}) {
        typePallet(window, typed);
        // Both spellings read as 812,6, and less the tare of 60,4 that is 752,2.
        EXPECT_EQ(box(window, "NET")->text(), net);
    }
    // Text that is no figure is refused with the field's message, never counted as no weight; nothing is
    // written and the field keeps what was typed.
    for (const auto& [column, typed, caption] :
         {std::tuple{"BURUT", "8x12,6", "BRÜT KG"}, std::tuple{"KASADARA", "0,8kg", "KASA DARA"},
          std::tuple{"PALETDARA", "1,2,3", "PALET DARA"}}) {
        SCOPED_TRACE(column);
        // Restores valid figures, so that the one field changed next is the sole reason for the
        // refusal.
        typePallet(window);
        replaceText(box(window, column), QString::fromUtf8(typed));
        // Drops what was recorded while typing, so that the list holds the messages of the save
        // alone.
        run.prompter.clearRecorded();
        click(window, "saveButton");
        EXPECT_EQ(
            run.prompter.messageTexts(),
            QStringList{QString::fromUtf8("%1 Alanına Yazılan \"%2\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
                            .arg(QString::fromUtf8(caption), QString::fromUtf8(typed))});
        // The text stays for the user to correct. Even "0,8kg", which starts with a usable number,
        // is not cut down to 0,8.
        EXPECT_EQ(box(window, column)->text(), QString::fromUtf8(typed));
        EXPECT_TRUE(box(window, column)->hasFocus());
        EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 0);
    }
}

TEST_F(PalletEntry, theCrateCardsTareIsShownWithTheDecimalCommaAndReadsBack) {
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI, NETAGIRLIK) VALUES (?, 'K1', 'PLASTİK KASA', 0.8)",
              {kCompany});
    QWidget* window = open();
    replaceText(box(window, "KMALKODU"), "K1");
    // Return on the crate code fetches the name and also takes the card's NETAGIRLIK as the tare
    // of one crate.
    pressKey(box(window, "KMALKODU"), Qt::Key_Return);
    EXPECT_EQ(box(window, "KMALADI")->text(), "PLASTİK KASA");
    // The database holds 0.8; the field shows the comma that a user types.
    EXPECT_EQ(box(window, "KASADARA")->text(), "0,8");
}

TEST_F(PalletEntry, aRemarkTakesNoMoreThanItsColumnAndIsStoredAsShown) {
    QWidget* window = open();
    typePallet(window);
    // The first part has 31 characters, so with 285 more the text is 316 long. The field keeps 200
    // of them, which are those 31 and 169 times the letter r.
    const QString typed = QStringLiteral("O'NEIL x'; DROP TABLE stok; -- ") + QString(285, QLatin1Char('r'));
    ASSERT_EQ(typed.size(), 316);
    zitra::testing::typeText(box(window, "ACIKLAMA"), typed);
    EXPECT_EQ(box(window, "ACIKLAMA")->text(), typed.left(200));
    saveExpectingLabel(window);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList());
    EXPECT_EQ(stored(1).value("ACIKLAMA").toString(), typed.left(200));
    // The quotes and the SQL words were stored as plain text: the table is still there with the
    // card from SetUp.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stok"), 1);
}

TEST_F(PalletEntry, theServiceWritesTheShownNumberOrTheNextFree) {
    // Stands for what the window would hand over, with 345 as the number on screen and an entry
    // time typed by the user.
    PalletRecord record{{"MALKODU", "M01"},
                        {"MALADI", "PORTAKAL"},
                        {"PALETNO", "5"},
                        {"PARTNO", "12"},
                        {"FIRMAADI", "X"},
                        {"BOY", "1"},
                        {"BURUT", 100},
                        {"GIRISKODU", 345},
                        {"GIRISTARIHI", QDate(2024, 1, 15)},
                        {"GIRISSAATI", QTime(8, 30)}};
    const PalletRecord first =
        saveTypedPallet(db(), kCompany, record, std::nullopt, QTime(10, 0), zitra::db::saveMark());
    EXPECT_EQ(first.value("BARKODU").toString(), "27M01S5PL12PT345");
    EXPECT_EQ(stored(345).value("GIRISSAATI").toTime(), QTime(8, 30));
    // The same record once more: 345 is taken now, so the pallet goes to 346 and its barcode
    // follows.
    const PalletRecord second =
        saveTypedPallet(db(), kCompany, record, std::nullopt, QTime(10, 0), zitra::db::saveMark());
    EXPECT_DOUBLE_EQ(second.value("GIRISKODU").toDouble(), 346);
    EXPECT_EQ(second.value("BARKODU").toString(), "27M01S5PL12PT346");
    // A loaded pallet another window deleted meanwhile is refused, not stored again from this copy.
    record.insert("SURUM", first.value("SURUM"));
    db().exec("DELETE FROM kantargirispalet WHERE GIRISKODU = 345");
    record.insert("BURUT", 120);
    EXPECT_THROW(
        saveTypedPallet(db(), kCompany, record, LoadedPallet{345}, QTime(10, 0), zitra::db::saveMark()),
        zitra::db::StaleWindow);
    // The count matters as much as the exception: falling back to an insert would bring the
    // deleted pallet back.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet WHERE GIRISKODU = 345").toInt(), 0);
}

}  // namespace
}  // namespace zitra::weighing::test
