// The touch till's window at 1024 x 768, driven with the finger: quick keys, keypad, payment and "Vazgeç".
#include <gtest/gtest.h>

#include <iostream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "code_forms/code_pick_list.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "documents/touch-retail/retail_return_form.h"
#include "documents/touch-retail/tests/till_screen_fit.h"
#include "documents/touch-retail/touch_pickers.h"
#include "documents/touch-retail/touch_retail.h"
#include "documents/touch-retail/touch_retail_form.h"
#include "report/report.h"
#include "session/open_requests.h"
#include "testing/program_home.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// The state the till's tests start from: the touch forms registered, a role, a fixed clock, one
// card "SU", the walk-in customer and the quick key E5 bound to that card. Tests that need other
// data change the tables after building this and before opening the window or list they look at.
class TouchTillRun : public EditorWindowRun {
  public:
    // The role is written to YETKI before the window opens. The default "A" may open the sales
    // list but is refused "Vazgeç", so a test about permissions names its role instead of relying
    // on this one.
    explicit TouchTillRun(const char* role = "A")
        : EditorWindowRun(
              QString::fromLatin1(kTouchRetailSlipClass), kRetailSlipType,
              {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar", "odmtur", "banka",
               "kampanya", "deprtman", "silinenurunler", "cop", "parametreler", "log", "etiketlituslar"}) {
        registerTouchRetailForms(run.context.forms());
        run.context.sirketBilgileri().YETKI = QString::fromLatin1(role);
        // A fixed time makes what is stored repeatable. The test that saves a reopened slip moves
        // this clock on by hand.
        run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
        // The price of 118 holds its 18 % VAT: 118 / 1.18 = 100 net. The totals below follow from
        // it: 118,00 for one, 236,00 for two, 354,00 for three, and a unit price of 100,000 when
        // the slip is a "Fatura".
        insertCard("SU", "SU 5 LT", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 118.0}, {"KDV", 18.0}});
        insertAccount(kCashCustomer, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // E6 is left without a binding here. One test needs it as a key that does nothing, and
        // soldOnQuickKey binds it to a card of its own, so a binding for E6 added here would break
        // both.
        testDatabase().exec(
            QStringLiteral("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA, KODU, ADI) VALUES "
                           "(?, 'E5', 1, 'SU', 'SU')"),
            {company()});
    }

    // Gives back null when the window does not open, so callers assert on the result before they
    // use it.
    DocumentEditorForm* openAtTillSize() {
        DocumentEditorForm* window = open();
        if (window) {
            window->resize(1024, 768);
            // The resize has to reach the layouts before positions and sizes are read, or a test
            // would measure the window as it was before.
            QApplication::processEvents();
        }
        return window;
    }
};

// Touches a key by its object name. ASSERT_NE needs a function returning void, and a key that is
// missing ends this helper without ending the test that called it. A click on a disabled button
// does nothing and is not reported here, so a test that depends on the key checks its effect.
void touch(QWidget* window, const char* name) {
    auto* key = widget<QPushButton>(window, name);
    // Without this the click would be sent to a null widget; the name in the message tells which
    // key of a longer sequence was missing.
    ASSERT_NE(key, nullptr) << name;
    QTest::mouseClick(key, Qt::LeftButton);
    QApplication::processEvents();
}

// A till at its screen's size that has sold one card of `price` on the quick key "E6".
DocumentEditorForm* soldOnQuickKey(TouchTillRun& r, const char* code, double price) {
    // The card and its key are stored before the window opens. The code serves as the card's name
    // too, and the price holds its VAT, so one touch makes `price` the slip's total: 1416 reads
    // "1.416,00" in Moneyedit5.
    insertCard(code, code, {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", price}, {"KDV", 18.0}});
    testDatabase().exec(
        QStringLiteral("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA, KODU, ADI) VALUES "
                       "(?, 'E6', 1, ?, ?)"),
        {company(), QString::fromLatin1(code), QString::fromLatin1(code)});
    DocumentEditorForm* window = r.openAtTillSize();
    if (window)
        touch(window, "E6");
    return window;
}

// Counts the rows whose item code shows in the grid. The model's row count would not do, as it
// takes in the empty line that waits for the next item. It reads the text the clerk sees, so a
// line that reached the editor but not the screen is not counted.
int linesWithItems(DocumentEditorForm* window) {
    int count = 0;
    const int code = window->linesModel()->columnOf("MALKODU");
    for (int row = 0; row < window->linesModel()->rowCount(); ++row)
        if (!shownText(window->grid(), row, code).isEmpty())
            ++count;
    return count;
}

}  // namespace

TEST(TouchRetailWindow, fitsTheTillScreenWithTouchSizedTargetsAndKeysThatDoNotOverlap) {
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("PERAKENDE SATIŞ  FİŞİ"));
    // The least size the layout accepts is checked apart from the real size: a minimum above the
    // screen's would keep the window from shrinking to it. The height allowed is 768 - 22 = 746,
    // which leaves room for the title bar.
    const QSize needed = window->minimumSizeHint();
    EXPECT_LE(needed.width(), 1024);
    // Maximised under a window manager the till has the screen less a title bar (openbox's is 19 px high).
    EXPECT_LE(needed.height(), 768 - 22);
    EXPECT_EQ(window->size(), QSize(1024, 768));
    // A visible scroll bar would mean that some part of the till has to be scrolled to with a
    // finger.
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisible()) << bar->parentWidget()->objectName().toStdString();
    // Buttons that are hidden, such as those on a tab page that is not in front, have no settled
    // size and are passed over.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible()) {
            EXPECT_GE(button->height(), 49) << button->objectName().toStdString();
        }
    // Fields inside the grid are left out: a cell's editor is a QLineEdit as well, and its height
    // follows the row, not the touch size.
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible() && !window->grid()->isAncestorOf(field)) {
            EXPECT_GE(field->height(), 49) << field->objectName().toStdString();
        }
    // The quick keys: 95 x 49, within the window, none on another.
    QList<QRect> keys;
    // The keys are compared in the window's coordinates, since positions within different parents
    // could not be compared. Keys may stand edge to edge: one starting at x = 0 covers the pixels
    // 0 to 94, so a neighbour at 95 does not intersect it. Each key is tested against those before
    // it, which covers every pair once.
    for (int i = 1; i <= 24; ++i) {
        auto* key = widget<QPushButton>(window, QStringLiteral("E%1").arg(i).toLatin1().constData());
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->size(), QSize(95, 49));
        const QRect area(key->mapTo(window, QPoint(0, 0)), key->size());
        EXPECT_TRUE(window->rect().contains(area)) << i;
        for (const QRect& other : keys) EXPECT_FALSE(other.intersects(area)) << i;
        keys << area;
    }
    // A bound key is captioned with the ADI of its binding, an unbound one with its own name.
    EXPECT_EQ(widget<QPushButton>(window, "E5")->text(), QStringLiteral("SU"));
    EXPECT_EQ(widget<QPushButton>(window, "E6")->text(), QStringLiteral("E6"));
    EXPECT_TRUE(widget<QRadioButton>(window, "scFis")->isChecked());
}

// The till opens maximised; on its 1024 x 768 screen every value, label, hint, key and tab shows whole, every
// key is in reach and the grid shows six lines. The screenshots go to the output folder to be looked at.
TEST(TouchRetailWindow, opensMaximisedAndShowsEverythingWholeOnTheTillScreen) {
    TouchTillRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // Asked before the resize below, which sets a size of the test's own.
    EXPECT_TRUE(window->isMaximized());
    // The test's screen is not the till's: the window is given the till's screen.
    window->resize(kTillScreen);
    QApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().height(), kTillScreen.height());
    EXPECT_LE(window->minimumSizeHint().width(), kTillScreen.width());
    EXPECT_EQ(window->size(), kTillScreen);
    // A fresh slip holds short or empty values, and a fit measured on those would prove little.
    // The map gives the fields a long value by name, such as "99.999,99" for the three amounts.
    const QHash<QString, QString> widest{{"FISTAR", "10.03.2025"},
                                         {"FIRKOD", "120000"},
                                         {"FIRMAADI", QString::fromUtf8("ÇUKUROVA NARENCİYE PAKETLEME Ş")},
                                         {"FATNO", "12345678"},
                                         {"Alinan", "99.999,99"},
                                         {"Kalan", "99.999,99"},
                                         {"FAIZTUT", "99.999,99"}};
    expectShownTextFits(window, widest);
    // At least 41 buttons have to be counted: the 24 quick keys and 17 others. The lower bound
    // keeps the check from passing on a window where few or no buttons were found.
    EXPECT_GE(expectButtonsReachable(window), 24 + 17);
    expectGridShowsLines(window->grid(), 6);
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisible()) << bar->parentWidget()->objectName().toStdString();
    // Each page of keys in turn.
    auto* pages = window->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    // Keys on a page behind the current one are not visible, so each page is brought to the front
    // and laid out before its keys are tested. The trace names the page in a failure.
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(page);
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        expectButtonsReachable(window);
    }
    // Back to the first page, so that the screenshot shows that one whatever the number of pages.
    pages->setCurrentIndex(0);
    std::cout << "the till: " << grabToOutputFolder(window, QStringLiteral("touch_till")).toStdString()
              << "\n";
}

TEST(TouchRetailWindow, aQuickKeySellsOnTheEmptyLineAndTheKeypadTypesTheCashWithItsDecimalKey) {
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    // Two touches of the same key make two lines of one piece, not one line of two: two lines with
    // an item and 2 x 118 = 236,00.
    touch(window, "E5");
    touch(window, "E5");
    EXPECT_EQ(linesWithItems(window), 2);
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")),
              QStringLiteral("SU 5 LT"));
    EXPECT_EQ(footer(window, "Moneyedit5"), "236,00");
    // A key without a binding does nothing.
    touch(window, "E6");
    EXPECT_EQ(linesWithItems(window), 2);

    // The keypad types into the field that has the focus, so the focus is set first. The test also
    // depends on the keys not taking it: six touches in a row have to end up in the same field.
    auto* cash = widget<QLineEdit>(window, "Alinan");
    cash->setFocus();
    QApplication::processEvents();
    for (const char* key : {"keypad_2", "keypad_-", "keypad_4", "keypad_0", "keypad_,", "keypad_5"})
        touch(window, key);
    // The six touches were 2, -, 4, 0, the decimal key and 5. The minus leaves nothing behind in
    // this field, and the decimal key puts in a point although its caption is a comma.
    EXPECT_EQ(cash->text(), QStringLiteral("240.5"));
    touch(window, "keypad_Enter");
    // The change is worked out once Enter has closed the entry: 240.5 - 236 = 4.5.
    EXPECT_EQ(footer(window, "FAIZTUT"), "4,50");
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
}

TEST(TouchRetailWindow, theKeypadsQuantityGoesWithTheNextKeyAndF2SavesTheSplitPayment) {
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    // The last row is the empty line, which is where the next item goes.
    const QModelIndex quantity = window->linesModel()->index(window->linesModel()->rowCount() - 1,
                                                             window->linesModel()->columnOf("MIKTAR"));
    window->grid()->setFocus();
    window->grid()->setCurrentIndex(quantity);
    // The cell's editor has to be open: it is what receives the keypad's 3.
    window->grid()->edit(quantity);
    QApplication::processEvents();
    touch(window, "keypad_3");
    // The quick key is touched while the 3 is still in the open editor, with no Enter between. The
    // quantity has to be taken over and the item put on the same line: 3 x 118 = 354,00. If the
    // entry were dropped, the line would be sold as one piece.
    touch(window, "E5");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MIKTAR")), QStringLiteral("3"));
    EXPECT_EQ(footer(window, "Moneyedit5"), "354,00");

    auto* card = widget<QLineEdit>(window, "Kalan");
    card->setFocus();
    typeText(card, "354");
    // Tab leaves the field, so the amount has been taken over by the time F2 saves.
    pressKey(card, Qt::Key_Tab);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // The window starts the next slip right after the save, and that slip has a header row of its
    // own. The condition picks out the saved one, so a single row is expected.
    const auto stored = testDatabase().rows(
        QStringLiteral("SELECT GENTUT, Alinan, Kalan, FAIZTUT, TIP FROM stkfis WHERE FIRKODTEMP >= 1"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0].value("GENTUT").toDouble(), 354);
    EXPECT_DOUBLE_EQ(stored[0].value("Kalan").toDouble(), 354);
    EXPECT_DOUBLE_EQ(stored[0].value("FAIZTUT").toDouble(), 0);
    // With 354 on the card and no cash nothing is short or over: 0 + 354 - 354 = 0, and the
    // payment is stored as a card payment.
    EXPECT_EQ(stored[0].value("TIP").toString(), QStringLiteral("KREDI KARTI"));
    // The next slip is on screen for the walk-in customer.
    EXPECT_EQ(linesWithItems(window), 0);
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "1");
}

// Beside "TOPLAM" the payment reads as the total does: grouped, with the sign of what is still short.
TEST(TouchRetailWindow, theChangeReadsGroupedAsTheTotalBesideIt) {
    TouchTillRun r;
    DocumentEditorForm* window = soldOnQuickKey(r, "KOLI", 1416);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(footer(window, "Moneyedit5"), "1.416,00");
    // Before a payment the figure is the whole total with a minus sign, 0 - 1416. With 2500 in
    // cash it turns into 2500 - 1416 = 1084.
    EXPECT_EQ(footer(window, "FAIZTUT"), "-1.416,00");
    auto* cash = widget<QLineEdit>(window, "Alinan");
    cash->setFocus();
    // The amount is typed without a thousands separator; grouping belongs to the figures shown,
    // not to what the clerk has to enter.
    typeText(cash, QStringLiteral("2500"));
    pressKey(cash, Qt::Key_Tab);
    EXPECT_EQ(footer(window, "FAIZTUT"), "1.084,00");
}

TEST(TouchRetailWindow, theChangeOfCashAndCardIsShownAndStoredAtItsTwoDecimals) {
    TouchTillRun r;
    DocumentEditorForm* window = soldOnQuickKey(r, "TEPSI", 728);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(footer(window, "Moneyedit5"), "728,00");
    // 700,1 + 27,9 - 728 is no zero in binary fractions: the change is shown as what it is at two decimals,
    // a figure the save reads back.
    for (const auto& [name, typed] : {std::pair{"Alinan", "700,1"}, std::pair{"Kalan", "27,9"}}) {
        // Each amount is typed with a decimal comma and left with Tab, so both have been taken
        // over before the change is read.
        auto* field = widget<QLineEdit>(window, name);
        field->setFocus();
        typeText(field, QString::fromLatin1(typed));
        pressKey(field, Qt::Key_Tab);
    }
    EXPECT_EQ(footer(window, "FAIZTUT"), "0,00");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // No message means that the save could read every figure on the screen, the change included.
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    const auto stored = testDatabase().rows(
        QStringLiteral("SELECT GENTUT, Alinan, Kalan, FAIZTUT, TIP FROM stkfis WHERE FIRKODTEMP >= 1"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0].value("Alinan").toDouble(), 700.1);
    EXPECT_DOUBLE_EQ(stored[0].value("Kalan").toDouble(), 27.9);
    // Compared exactly, unlike the two amounts above: a tiny remainder of the binary sum must not
    // reach the table.
    EXPECT_EQ(stored[0].value("FAIZTUT").toDouble(), 0.0);
    // A payment split between cash and card is stored under the same TIP as one paid by card
    // alone.
    EXPECT_EQ(stored[0].value("TIP").toString(), QStringLiteral("KREDI KARTI"));
}

TEST(TouchRetailWindow, aKeyboardCashSaleOpenedFromTheStatementShowsItsChangeAndSavesUnchanged) {
    TouchTillRun r;
    // The price gives a change that needs both decimals: 400.5 - 319.68 = 80.82.
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1TEMP = 319.68 WHERE KODU = 'SU'"));
    double number = 0;
    {
        // This save has a prompter of its own, so the messages counted on the run's prompter
        // further down come from the till window alone.
        zitra::testing::ScriptedPrompter prompter;
        RetailSlipEditor keyboard(testDatabase(), login());
        keyboard.slipNew();
        // The account comes first, then the line with its code, whose lookup takes the item's data
        // from the card, and then the cash. The slip is made through the editor with no window, so
        // the till did not take part in creating it.
        keyboard.accountEnter(kCashCustomer);
        const int row = keyboard.appendLine();
        keyboard.lines()[std::size_t(row)].set("MALKODU", QStringLiteral("SU"));
        keyboard.lineLookupCode(row);
        keyboard.header().set("Alinan", 400.5);
        ASSERT_TRUE(
            slipSave(keyboard, {prompter, r.run.clock.now(), [](const QString&) { return true; }}).done());
        // The slip's number has to leave the block, since the editor that holds it ends here. It
        // is used to find the slip again in the snapshots and in the request.
        number = keyboard.header().num("FISNO");
    }
    // Called once before the till opens the slip and once after it has saved it. Both snapshots
    // have to come from the same query, or the comparison would find differences that the save did
    // not make.
    const auto stored = [number] {
        // The slip's own header: the next slip the window starts holds a header row of its own.
        const QString header = QStringLiteral("stkfis WHERE FISNO = %1").arg(number);
        return snapshotWithoutCounter({header, "stkdet", "carihareket", "firma"});
    };
    // The company name and period as this run's login keeps them, as if the till's own login had saved it.
    for (const char* table : {"stkfis", "stkdet"})
        testDatabase().exec(QStringLiteral("UPDATE %1 SET SIRKETADI = NULL").arg(QString::fromLatin1(table)));
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET DONEM = 0, DONEMKODU = 0"));
    // Taken after the updates above; taken earlier, the columns they change would show as
    // differences.
    const QStringList before = stored();
    // The till saves 75 minutes after the first save, so a time that the second save stamped anew
    // would show up in the comparison.
    r.run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(11, 45)));
    // As the statement's drill-down asks for a type-100 row.
    zitra::session::UGFatura_ request;
    // The request asks for a stored slip by its number instead of a new one.
    request.OpenExisting = true;
    request.FISNO = number;
    request.FATNO = number;
    request.FIRKOD = kCashCustomer;
    DocumentEditorForm* window = r.open(request);
    ASSERT_NE(window, nullptr);
    window->resize(1024, 768);
    QApplication::processEvents();
    // The payment is read back from the stored slip: 400,50 in cash, nothing by card, and 80,82 as
    // the change, with no field touched.
    EXPECT_EQ(footer(window, "Alinan"), "400,50");
    EXPECT_EQ(footer(window, "Kalan"), "0,00");
    EXPECT_EQ(footer(window, "FAIZTUT"), "80,82");
    // F2 is pressed with nothing edited, so whatever differs afterwards was changed by opening and
    // saving alone.
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    expectSameColumns(before, stored());
}

TEST(TouchRetailWindow, theSalesListOpensForRolesSAndAOnlyByItsButtonOrF9) {
    // Role N is refused by the button and by the key alike. The roles let in are split over the
    // two ways: S by F9, A by the button. Each case builds its own run, so messages and dialogs
    // are not carried over.
    const struct {
        const char* role;
        bool byKey;
        bool listed;
    } cases[] = {{"N", false, false}, {"N", true, false}, {"S", true, true}, {"A", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.role) + (c.byKey ? " F9" : " button"));
        TouchTillRun r(c.role);
        DocumentEditorForm* window = r.openAtTillSize();
        ASSERT_NE(window, nullptr);
        // The answer to the dialog is set before the touch or key that opens it, because the
        // dialog has to be answered while that event is still being handled.
        if (c.listed)
            r.run.dialogs.expectReject(QStringLiteral("RetailSalesListDialog"));
        if (c.byKey)
            pressKey(window, Qt::Key_F9);
        else
            touch(window, "salesList");
        QApplication::processEvents();
        EXPECT_EQ(r.run.dialogs.shown().size(), c.listed ? 1u : 0u);
        // A refusal is exactly one message and no dialog; a list that opens comes with no message.
        EXPECT_EQ(
            r.run.prompter.messageTexts(),
            c.listed ? QStringList() : QStringList{QString::fromUtf8("Kayıt Görüntüleme Yetkiniz Yok")});
    }
}

TEST(TouchRetailWindow, aFreshSlipWithTheDefaultCustomerClosesWithoutAQuestionAndOneWithALineAsks) {
    for (const bool withLine : {false, true}) {
        SCOPED_TRACE(withLine ? "a line" : "fresh");
        TouchTillRun r;
        DocumentEditorForm* window = r.openAtTillSize();
        ASSERT_NE(window, nullptr);
        // The customer is already filled in on a fresh slip, and this alone must not count as
        // something to save.
        EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "1");
        if (withLine) {
            touch(window, "E5");
            // Set before close(), which is what raises the question. The answer No lets the window
            // close without saving.
            r.run.prompter.expectQuestion("KAYDETMEK", Answer::No);
        }
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(r.run.prompter.questions().size(), withLine ? 1 : 0);
        // No header row may be left in either case: a slip closed unsaved leaves nothing in
        // stkfis.
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 0);
    }
}

// A till whose default customer has no card opens with the focus in its grid, as every till does, and says
// nothing before anything is typed: the grid's entry guard belongs to an attempt to enter a line. The first
// key typed into the grid, or a click on it, is one: the clerk is told to fill the header, and the focus goes
// to the account.
TEST(TouchRetailWindow, theGridSaysTheAccountIsMissingOnlyWhenALineIsEntered) {
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click" : "a key");
        TouchTillRun r;
        // Deleted before the window opens, so the customer the till starts with has no card to be
        // found.
        testDatabase().exec(QStringLiteral("DELETE FROM firma"));
        DocumentEditorForm* window = r.openAtTillSize();
        ASSERT_NE(window, nullptr);
        // The focus widget is null while no window of the program is active, so the checks below
        // need the till to be the active one.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
            << r.run.prompter.messageTexts().join('|').toStdString();
        ASSERT_EQ(QApplication::focusWidget(), window->grid());
        // A mouse press on a table is received by its viewport, while keys go to the table itself;
        // that is why the two cases address different widgets.
        if (click)
            QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::keyClick(window->grid(), Qt::Key_1);
        QApplication::processEvents();
        // One attempt gives one message, although the focus moves to the account while it is being
        // handled.
        ASSERT_EQ(r.run.prompter.messageTexts().size(), 1);
        EXPECT_TRUE(
            r.run.prompter.messageTexts().front().startsWith(QString::fromUtf8("Cari Hesap Kodu Boş")))
            << r.run.prompter.messageTexts().front().toStdString();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "FIRKOD");
    }
}

TEST(TouchRetailWindow, faturaPricesTheNextItemNetOfItsVat) {
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    // The mode is chosen before the item is sold, as it is the next item whose price it decides.
    QTest::mouseClick(widget<QRadioButton>(window, "scFatura"), Qt::LeftButton);
    ASSERT_TRUE(widget<QRadioButton>(window, "scFatura")->isChecked());
    touch(window, "E5");
    // The price on the line is net, 118 / 1.18 = 100, while the total has the VAT added back and
    // stays at 118,00.
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("FIYATI")),
              QStringLiteral("100,000"));
    EXPECT_EQ(footer(window, "Moneyedit5"), "118,00");
}

TEST(TouchRetailWindow, vazgecEmptiesTheLinesForRoleSAndTellsAnyOtherNo) {
    struct Case {
        const char* role;
        int linesLeft;
        const char* message;
    };
    // Role S gets the question and an empty slip. Role A is refused, although it may open the
    // sales list. The message is compared whole, including the space it starts with.
    const Case cases[] = {{"S", 0, nullptr}, {"A", 1, " Yetkiniz Yok"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        TouchTillRun r(c.role);
        DocumentEditorForm* window = r.openAtTillSize();
        ASSERT_NE(window, nullptr);
        touch(window, "E5");
        // A null message stands for the role that is let through, and in this test that role alone
        // is asked the question.
        if (!c.message)
            r.run.prompter.expectQuestion("Vazgeçmek", Answer::Yes);
        touch(window, "revert");
        EXPECT_EQ(linesWithItems(window), c.linesLeft);
        if (c.message)
            EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        else
            EXPECT_EQ(footer(window, "Moneyedit5"), "0,00");
    }
}

TEST(TouchRetailWindow, theShortcutsOpenTheirWindowsAndStayDisabledWithoutThem) {
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    // No collection slip in this run: its button cannot be touched.
    EXPECT_FALSE(widget<QPushButton>(window, "collection")->isEnabled());
    for (const char* command : {"balanceCheck", "priceCheck", "quickCard"}) {
        SCOPED_TRACE(command);
        auto* button = widget<QPushButton>(window, command);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_GE(button->height(), 49);
    }
    touch(window, "balanceCheck");
    // The checker is looked up as the latest window of its class, and null here means that the
    // button opened none.
    QWidget* balance = r.run.context.forms().latest(QStringLiteral("Tfiyatgor1"));
    ASSERT_NE(balance, nullptr);
    r.keep(balance);
    EXPECT_TRUE(balance->isVisible());
    EXPECT_EQ(balance->windowTitle(), QStringLiteral("Cari Hesap Bakiyesi"));

    // "ÜRÜN SEÇ": the touch product list puts its item on the empty line.
    r.run.pickers.expectPick("Tstoklistesiyeni", QVariantMap{{"KODU", "SU"}, {"ADI", "SU 5 LT"}});
    touch(window, "productPick");
    EXPECT_EQ(linesWithItems(window), 1);
    EXPECT_EQ(footer(window, "Moneyedit5"), "118,00");
}

// Both checkers are touched and read across the counter: their buttons touch-sized inside the window, and
// every label, field and button in the 27-pixel type, the code field too while it has the focus (its colours
// change then).
TEST(TillCheckers, bothCheckersButtonsAreTouchSizedAndLieWholeInsideTheirWindowAndAllIsInLargeType) {
    // A new run for each checker, so the second window does not meet what the first one left.
    for (const char* name : {"Tfiyatgor", "Tfiyatgor1"}) {
        SCOPED_TRACE(name);
        TouchTillRun r;
        QWidget* window = r.run.context.forms().open(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        r.keep(window);
        window->show();
        QApplication::processEvents();
        // The buttons are counted because a loop over none would pass without testing anything.
        int buttons = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            ++buttons;
            EXPECT_GE(button->height(), 49) << button->objectName().toStdString();
            const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << button->objectName().toStdString();
        }
        EXPECT_GE(buttons, 2);
        // The code field has to have the focus before the fonts are read, since its look changes
        // with it and the size must not.
        widget<QLineEdit>(window, "Edit1")->setFocus();
        QApplication::processEvents();
        int seen = 0;
        // Hidden widgets are included here, unlike in the loop over the buttons: a font can be
        // read without a layout. Widgets that are no label, field or button are passed over.
        for (QWidget* shown : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(shown) && !qobject_cast<QLineEdit*>(shown) &&
                !qobject_cast<QAbstractButton*>(shown))
                continue;
            ++seen;
            // pixelSize() gives -1 for a font set in points, so such a font fails here even if it
            // happens to look as large.
            EXPECT_EQ(shown->font().pixelSize(), 27) << shown->objectName().toStdString();
        }
        EXPECT_GE(seen, 7);
    }
}

// Both checkers filled with the longest values they show, on the till's screen: every value, label and
// button whole, every button in reach.
TEST(TillCheckers, bothCheckersShowTheirLongestValuesWholeOnTheTillScreen) {
    TouchTillRun r;
    const QString name = QString::fromUtf8("ÇUKUROVA NARENCİYE PAKETLEME Ş");
    // All three prices are the longest amount, so the ones shown by ticking F2 and F3 are measured
    // at full width too.
    insertCard("8690000000001", name,
               {{"SFIYAT1TEMP", 99999.99}, {"SFIYAT2TEMP", 99999.99}, {"SFIYAT3TEMP", 99999.99}});
    insertAccount(120000, name);
    // One debit of 99999.99 and no credit makes the balance just as long an amount.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BORC) VALUES "
                       "(?, 120000, '2026-03-01', '20', 99999.99)"),
        {company()});
    // The balance checker has nothing to tick: its empty braces leave both entries null, and the
    // loop that clicks the boxes skips them.
    const struct {
        const char* className;
        const char* code;
        const char* ticked[2];
        const char* file;
    } checkers[] = {{"Tfiyatgor", "8690000000001", {"F2", "F3"}, "price_checker"},
                    {"Tfiyatgor1", "120000", {}, "balance_checker"}};
    for (const auto& c : checkers) {
        SCOPED_TRACE(c.className);
        QWidget* window = r.run.context.forms().open(QString::fromLatin1(c.className));
        ASSERT_NE(window, nullptr);
        r.keep(window);
        window->show();
        QApplication::processEvents();
        auto* code = widget<QLineEdit>(window, "Edit1");
        code->setFocus();
        typeText(code, QString::fromLatin1(c.code));
        pressKey(code, Qt::Key_Return);
        for (const char* box : c.ticked)
            if (box)
                QTest::mouseClick(widget<QAbstractButton>(window, box), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_LE(window->width(), kTillScreen.width());
        EXPECT_LE(window->height(), kTillScreen.height());
        // The balance checker is recognised by its label "cari" and shows its values in labels;
        // the price checker shows them in fields. One branch is evaluated, so no widget is looked
        // for in the window that lacks it. The same name and amount are expected from both.
        const QStringList shown = window->findChild<QLabel*>(QStringLiteral("cari"))
                                      ? QStringList{widget<QLabel>(window, "cari")->text(),
                                                    widget<QLabel>(window, "bakiye")->text()}
                                      : QStringList{widget<QLineEdit>(window, "DBEdit1")->text(),
                                                    widget<QLineEdit>(window, "DBEdit3")->text()};
        EXPECT_EQ(shown, (QStringList{name, "99.999,99"}));
        expectShownTextFits(window);
        EXPECT_GE(expectButtonsReachable(window), 2);
        std::cout << c.className << ": "
                  << grabToOutputFolder(window, QString::fromLatin1(c.file)).toStdString() << "\n";
    }
}

// The till's two lists with their letter keyboards, on the till's screen.
TEST(TouchPickers, bothListsShowEverythingWholeOnTheTillScreen) {
    TouchTillRun r;
    for (const auto& [definition, file] :
         {std::pair{touchStockPicker(), "stock_list"}, std::pair{touchCustomerPicker(), "customer_list"}}) {
        SCOPED_TRACE(file);
        // The list is shown, not run as a dialog that waits for an answer, so the test goes on and
        // measures it.
        zitra::code_forms::CodePickList list(r.run.context, definition);
        list.show();
        QApplication::processEvents();
        EXPECT_LE(list.width(), kTillScreen.width());
        EXPECT_LE(list.height(), kTillScreen.height());
        expectShownTextFits(&list);
        // The letter keyboard makes up much of this number; a list that came without its keyboard
        // would fall short of it.
        EXPECT_GE(expectButtonsReachable(&list), 40);
        std::cout << file << ": " << grabToOutputFolder(&list, QString::fromLatin1(file)).toStdString()
                  << "\n";
    }
}

TEST(TillCheckers, thePriceCheckerShowsAStockCodesNameAndTheTickedPrices) {
    TouchTillRun r;
    // The card is given the barcode 869 on purpose: without it, the search for "869" would find
    // nothing whether barcodes are searched or not.
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET SFIYAT2TEMP = 110, SFIYAT3TEMP = 99.5, BARKODU = '869' "
                       "WHERE KODU = 'SU'"));
    QWidget* window = r.run.context.forms().open(QString::fromLatin1("Tfiyatgor"));
    ASSERT_NE(window, nullptr);
    r.keep(window);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Price Preview"));
    struct Case {
        const char* typed;
        const char* name;
        const char* price;
    };
    // Only the stock code is searched, never a barcode.
    for (const Case& c : {Case{"SU", "SU 5 LT", "118,00"}, Case{"869", "", ""}, Case{"YOK", "", ""}}) {
        SCOPED_TRACE(c.typed);
        auto* code = widget<QLineEdit>(window, "Edit1");
        code->setFocus();
        // The field still holds the code typed in the case before, and the next one would be added
        // to it.
        code->clear();
        typeText(code, c.typed);
        pressKey(code, Qt::Key_Return);
        // "SU" comes first, so the empty name and price expected for the next two codes also show
        // that a code without a card clears what the last one displayed.
        EXPECT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(widget<QLineEdit>(window, "DBEdit7")->text(), QString::fromUtf8(c.price));
    }
    EXPECT_FALSE(widget<QLineEdit>(window, "DBEdit2")->isVisible());
    // The second price is hidden until its box is ticked, shown while it is, and hidden again by a
    // second touch.
    auto* second = widget<QAbstractButton>(window, "F2");
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(widget<QLineEdit>(window, "DBEdit2")->isVisible());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(widget<QLineEdit>(window, "DBEdit2")->isVisible());
    // A finger's touch a little off the box's middle still ticks it: the box is far larger than a mouse's.
    QStyleOptionButton option;
    // The style is asked where it draws the box, with the button's own state and size filled in,
    // because the button's rectangle takes in its text as well.
    option.initFrom(second);
    const QRect box = second->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, second);
    EXPECT_GE(box.height(), 36);
    EXPECT_GE(box.width(), 36);
    // In a box of at least 36 pixels the middle has about 18 to each side, so a touch 15 pixels
    // off in both directions still falls inside it. The box was unticked above, so a hit shows the
    // price again.
    QTest::mouseClick(second, Qt::LeftButton, {}, box.center() + QPoint(15, 15));
    EXPECT_TRUE(widget<QLineEdit>(window, "DBEdit2")->isVisible());
}

TEST(TillCheckers, theBalanceCheckerShowsTheBalanceWithoutItsSignAndItsSide) {
    struct Case {
        const char* name;
        double debit, credit;
        const char* amount;
        const char* side;
    };
    // The balance is debit less credit, shown without its sign, and the letter carries the side:
    // 300 - 500 = -200 reads "200,00" with "(A)", 500 - 200 = 300 reads "300,00" with "(B)". An
    // even account has no letter.
    const Case cases[] = {
        {"owed to the account", 300, 500, "200,00", "(A)"},
        {"the account owes", 500, 200, "300,00", "(B)"},
        {"even", 250, 250, "0,00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTillRun r;
        insertAccount(700, "KASAP ALİ");
        // The third row belongs to account 701. If it were summed too, the first case would give
        // 300 + 999 - 500 = 799 instead of a balance of 200 on the other side.
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) VALUES "
                           "(?, 700, '20', ?, 0), (?, 700, '22', 0, ?), (?, 701, '20', 999, 0)"),
            {company(), c.debit, company(), c.credit, company()});
        QWidget* window = r.run.context.forms().open(QString::fromLatin1("Tfiyatgor1"));
        ASSERT_NE(window, nullptr);
        r.keep(window);
        window->show();
        auto* code = widget<QLineEdit>(window, "Edit1");
        code->setFocus();
        typeText(code, "700");
        pressKey(code, Qt::Key_Return);
        EXPECT_EQ(widget<QLabel>(window, "cari")->text(), QString::fromUtf8("KASAP ALİ"));
        EXPECT_EQ(widget<QLabel>(window, "bakiye")->text(), QString::fromUtf8(c.amount));
        EXPECT_EQ(widget<QLabel>(window, "Label1")->text(), QString::fromUtf8(c.side));
        // "Yeni" clears the name and the typed code, so that the next customer's code can be typed
        // straight away.
        QTest::mouseClick(widget<QPushButton>(window, "Yeni"), Qt::LeftButton);
        EXPECT_EQ(widget<QLabel>(window, "cari")->text(), QString());
        EXPECT_EQ(code->text(), QString());
    }
}

TEST(QuickCardWindow, enterOnAnEmptyCodeTakesTheProposalAndKaydetStoresTheCardInCapitals) {
    TouchTillRun r;
    // The company's row may be there already, so the statement either adds it or changes this one
    // setting.
    testDatabase().exec(QStringLiteral("INSERT INTO sirket (SIRKOD, STOKKODUKONTROL) VALUES (?, 'BARKOD') "
                                       "ON DUPLICATE KEY UPDATE STOKKODUKONTROL = 'BARKOD'"),
                        {company()});
    // With no cards left, the first proposal is known in advance and the count at the end takes in
    // just the cards this test stored.
    testDatabase().exec(QStringLiteral("DELETE FROM stok"));
    QWidget* window = r.run.context.forms().open(QString::fromLatin1("Thizlastokf"));
    ASSERT_NE(window, nullptr);
    r.keep(window);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(widget<QLabel>(window, "Label55")->text(), QStringLiteral("9612345431237"));
    auto* code = widget<QLineEdit>(window, "Edit1");
    code->setFocus();
    // Enter is pressed in an empty field: the proposal shown in the label becomes the code, as if
    // it had been typed.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), QStringLiteral("9612345431237"));
    auto* name = widget<QLineEdit>(window, "DBEdit1");
    name->setFocus();
    typeText(name, "limon");
    typeText(widget<QLineEdit>(window, "DBEdit7"), "12,5");
    QTest::mouseClick(widget<QPushButton>(window, "Kaydet"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    const auto rows =
        testDatabase().rows(QStringLiteral("SELECT ADI, SFIYAT1TEMP FROM stok WHERE KODU = '9612345431237'"));
    ASSERT_EQ(rows.size(), 1u);
    // "limon" becomes "LIMON" with a plain I, not the dotted "LİMON" that Turkish capitals would
    // give.
    EXPECT_EQ(rows[0].value("ADI").toString(), QStringLiteral("LIMON"));
    EXPECT_DOUBLE_EQ(rows[0].value("SFIYAT1TEMP").toDouble(), 12.5);
    // Ready for the next card, with the next proposal.
    EXPECT_EQ(code->text(), QString());
    // The first twelve digits go up by one, from 961234543123 to 961234543124, and the last is the
    // EAN-13 check digit: 23 + 3 x 21 = 86, which takes 4 to reach 90.
    EXPECT_EQ(widget<QLabel>(window, "Label55")->text(), QStringLiteral("9612345431244"));

    // Text in a price field is refused with the system's message and nothing is stored.
    pressKey(code, Qt::Key_Return);
    name->setFocus();
    typeText(name, "ELMA");
    auto* sale = widget<QLineEdit>(window, "DBEdit7");
    // setText puts the text in directly, past any filter on the keys, so that the check made when
    // saving is what gets tested.
    sale->setText(QStringLiteral("1,2,3"));
    QTest::mouseClick(widget<QPushButton>(window, "Kaydet"), Qt::LeftButton);
    EXPECT_EQ(r.run.prompter.messageTexts().size(), 1);
    // The one card is the LIMON stored above; ELMA was not added.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stok")).toDouble(), 1);
}

namespace {

// A window of another part of the system, standing in for it: it keeps what it was opened with.
struct StandIns {
    // The name and request of each window opened, in order. A later opening may move the entries
    // in memory, so a pointer taken into a request holds until the next one.
    std::vector<std::pair<QString, std::any>> opened;
    // A QPointer turns null when its window is deleted elsewhere, so the destructor does not
    // delete it a second time.
    std::vector<QPointer<QWidget>> windows;
    ~StandIns() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    void add(zitra::session::FormRegistry& forms, const char* className) {
        // The registered function keeps a pointer to this object, so the object must stay where it
        // is and outlive the last opening. The request is stored as it came, whatever its type,
        // and the test finds out by any_cast whether it is the one expected.
        zitra::testing::registerFormTakingAnyRequest(
            forms, QString::fromLatin1(className),
            [this, name = QString::fromLatin1(className)](zitra::session::FormContext&,
                                                          const std::any& request) {
                opened.emplace_back(name, request);
                windows.emplace_back(new QWidget);
                return windows.back().data();
            });
    }
    QStringList names() const {
        QStringList all;
        for (const auto& [name, request] : opened) all << name;
        return all;
    }
};

// The program's folder with the till's page templates, and the company printing on them (or on text).
struct TemplateHome {
    explicit TemplateHome(const char* output) {
        // The variable is set as the object is built, so the object is declared before the run
        // whose window will look for its templates, and is thereby destroyed after it.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const auto& [from, to] :
             {std::pair{"WINRAPOR/perakendesatisfisi.prt", "WINRAPOR/perakendesatisfisi.prt"},
              std::pair{"WINRAPOR/perakendesatisfisi.prt", "WINRAPOR/iade.prt"}}) {
            const QString target = QDir(home.path()).filePath(QString::fromLatin1(to));
            // QFile::copy does not create folders, so the target's folder is made first. The
            // return's iade.prt is a copy of the sale's template: the tests look at which file is
            // chosen, not at what is on it.
            QDir().mkpath(QFileInfo(target).path());
            // EXPECT and not ASSERT, since ASSERT returns from the function it stands in and
            // cannot be used in a constructor.
            EXPECT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/" + QString::fromLatin1(from), target));
        }
        testDatabase().exec(
            QStringLiteral("INSERT INTO sirket (SIRKOD, FATURACIKTISI) VALUES (?, ?) ON DUPLICATE "
                           "KEY UPDATE FATURACIKTISI = VALUES(FATURACIKTISI)"),
            {company(), QString::fromLatin1(output)});
    }
    ~TemplateHome() { zitra::testing::restoreProgramHome(); }
    // The folder is removed after the destructor's body has run, so the program's home has been
    // restored before the folder goes.
    QTemporaryDir home;
};

// What a test needs to know of one print. The values are copied, as the report is lent to the
// printer function for the length of the call.
struct Printed {
    QString file;
    QString printer;
    QVariantMap balance;
};

// The function that is returned holds a reference to the vector, which therefore has to be alive
// whenever the window prints.
TillPrintForm::Printer recordInto(std::vector<Printed>& printed) {
    return [&printed](zitra::report::Report& report) {
        Printed p{report.fileName(), report.layout().page.printerName, {}};
        // A report without this dataset leaves the balance empty; for the return it holds the
        // first row, field by field.
        if (const auto* balance = report.datasets().find("firmabakiyetoplami"))
            for (const QString& field : balance->fieldNames())
                p.balance.insert(field, balance->value(0, balance->fieldIndex(field)));
        printed.push_back(p);
        // The window is told that printing succeeded, so it goes on as it would after a real
        // print.
        return zitra::report::Outcome::success();
    };
}

// The till window's prints are recorded, not sent to a printer.
void recordPrints(DocumentEditorForm* window, std::vector<Printed>& printed) {
    // The sale window and the return window are both driven through this interface. A window that
    // cannot print this way fails here instead of sending its pages to a printer.
    auto* till = dynamic_cast<TillPrintForm*>(window);
    ASSERT_NE(till, nullptr);
    till->setPrinter(recordInto(printed));
}

}  // namespace

TEST(TouchRetailWindow, f7ShowsTheLinesItemMovementsAndInsertOpensANewStockCard) {
    TouchTillRun r;
    StandIns others;
    others.add(r.run.context.forms(), "Tstok_hareket");
    others.add(r.run.context.forms(), "Tstokf");
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    touch(window, "E5");
    // F7 works on the current line, so the line that holds the item is made current first.
    window->grid()->setCurrentIndex(
        window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(window->grid(), Qt::Key_F7);
    ASSERT_EQ(others.names(), QStringList{"Tstok_hareket"});
    // The item's code and name travel through the session's shared fields, not through the request
    // the window is opened with.
    EXPECT_EQ(r.run.context.sirketBilgileri().StockCodeHandoff, QStringLiteral("SU"));
    EXPECT_EQ(r.run.context.sirketBilgileri().StockNameHandoff, QStringLiteral("SU 5 LT"));
    pressKey(window->grid(), Qt::Key_Insert);
    EXPECT_EQ(others.names(), (QStringList{"Tstok_hareket", "Tstokf"}));
    // The keys open windows only: the slip keeps its line.
    EXPECT_EQ(linesWithItems(window), 1);
}

TEST(TouchRetailWindow, tahsilatHandsTheSlipsAccountAndTotalWhileTheMenusEntryStartsAnEmptySlip) {
    TouchTillRun r;
    StandIns others;
    // Registered before the till opens. Without this form the button is disabled, as the test of
    // the shortcuts shows, and the touch would do nothing.
    others.add(r.run.context.forms(), "TTahsilatGirisi");
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    touch(window, "E5");
    touch(window, "E5");
    ASSERT_EQ(footer(window, "Moneyedit5"), "236,00");
    touch(window, "collection");
    ASSERT_EQ(others.opened.size(), 1u);
    // any_cast on a pointer gives null for another type, so this line also checks that the button
    // sends a hand-off and not the plain request that Ctrl+T sends.
    const auto* handed = std::any_cast<zitra::session::PaymentHandOff>(&others.opened[0].second);
    ASSERT_NE(handed, nullptr);
    EXPECT_DOUBLE_EQ(handed->FIRKOD, kCashCustomer);
    EXPECT_EQ(handed->FIRADI, QString::fromUtf8("PERAKENDE MÜŞTERİ"));
    EXPECT_DOUBLE_EQ(handed->TUTAR, 236);
    EXPECT_DOUBLE_EQ(handed->slip.SourceFISTUR, 22);
    // Ctrl+T "Tahsilat Girişi", back at the till: a collection slip of its own, for whatever account the
    // user types.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    pressKey(window->grid(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(others.opened.size(), 2u);
    const auto* plain = std::any_cast<zitra::session::UGTahsilat_>(&others.opened[1].second);
    ASSERT_NE(plain, nullptr);
    // The account is empty, but the kind of slip it was opened from is passed on as with the
    // button.
    EXPECT_DOUBLE_EQ(plain->FIRKOD, 0);
    EXPECT_DOUBLE_EQ(plain->SourceFISTUR, 22);
    EXPECT_EQ(linesWithItems(window), 2);
}

TEST(TouchRetailWindow, secimAsksForThePrinterFirstAndSeciliYaziciPrintsAtOnceOnTheModesPrinter) {
    TemplateHome templates("LAZER");
    TouchTillRun r;
    DocumentEditorForm* window = r.openAtTillSize();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(dynamic_cast<TouchRetailForm*>(window), nullptr);
    std::vector<Printed> printed;
    recordPrints(window, printed);
    // The mode that prints at once is the one the till starts in, so the first print below needs
    // no choice.
    EXPECT_TRUE(widget<QRadioButton>(window, "yzcSecili")->isChecked());
    EXPECT_EQ(widget<QWidget>(window, "yzc")->property("title").toString(),
              QString::fromUtf8("Yazıcı Seçim"));
    touch(window, "E5");

    // "Seçili Yazıcı": no dialog, no preview; the receipt goes to "FIS".
    touch(window, "print");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, QStringLiteral("FIS"));
    EXPECT_TRUE(printed[0].file.endsWith(QStringLiteral("perakendesatisfisi.prt")))
        << printed[0].file.toStdString();

    // "Seçim": the print settings dialog comes first; cancelled, nothing is printed.
    QTest::mouseClick(widget<QRadioButton>(window, "yzcSecim"), Qt::LeftButton);
    ASSERT_TRUE(widget<QRadioButton>(window, "yzcSecim")->isChecked());
    // The slip has been printed once by now, so each further print asks first. The question has to
    // be answered Yes for the print settings dialog to come up.
    r.run.prompter.expectQuestion("daha önce", Answer::Yes);
    r.run.dialogs.expectReject("QPrintDialog");
    touch(window, "print");
    EXPECT_EQ(printed.size(), 1u);
    // Chosen, the slip goes to the printer the dialog holds.
    QString chosen = QStringLiteral("?");
    r.run.prompter.expectQuestion("daha önce", Answer::Yes);
    r.run.dialogs.expect("QPrintDialog", [&chosen](QDialog& dialog) {
        // `chosen` starts as "?", so if this function did not run, the comparison below could not
        // hold by chance. The printer's name is taken from the dialog because it depends on the
        // machine the test runs on.
        chosen = static_cast<QPrintDialog&>(dialog).printer()->printerName();
        return int(QDialog::Accepted);
    });
    touch(window, "print");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].printer, chosen);
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
}

TEST(RetailReturnWindow, printsItsOwnTemplateAtOnceWhateverTheCompanyPrintsWithTheBalanceAfterTheReturn) {
    TemplateHome templates("DOS");
    // The return has its own window class and slip type, so TouchTillRun does not fit, and the
    // card and accounts it would have brought are inserted here.
    EditorWindowRun r(
        QString::fromLatin1(kRetailReturnClass), kRetailReturnType,
        {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar", "odmtur", "cop"});
    registerTouchRetailForms(r.run.context.forms());
    insertCard("SU", "SU 5 LT", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 20.0}});
    insertAccount(kCashCustomer, "PERAKENDE MÜŞTERİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    insertAccount(500, "KASAP ALİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) VALUES "
                       "(?, 500, '20', 300, 0)"),
        {company()});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(dynamic_cast<RetailReturnForm*>(window), nullptr);
    std::vector<Printed> printed;
    recordPrints(window, printed);
    auto* code = widget<QLineEdit>(window, "FIRKOD");
    code->setFocus();
    code->clear();
    typeText(code, "500");
    pressKey(code, Qt::Key_Return);
    DocumentEditor& editor = window->editor();
    if (editor.lines().empty())
        editor.appendLine();
    editor.lines()[0].set("MALKODU", QStringLiteral("SU"));
    // The code is looked up first, which brings the price from the card. The quantity is set and
    // worked through after that: 3 x 20 = 60.
    ASSERT_EQ(editor.lineLookupCode(0), DocumentEditor::LineResult::Updated);
    editor.lines()[0].set("MIKTAR", 3.0);
    editor.lineLookupCell(0, QStringLiteral("MIKTAR"));
    // The lines were changed behind the grid's back, so the model is told to read them again
    // before the window prints.
    window->linesModel()->reload();
    touch(window, "print");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].file, QStringLiteral("WINRAPOR\\iade.prt"));
    // Owed 300 before the return of 60: 240 after it.
    EXPECT_DOUBLE_EQ(printed[0].balance.value("oncekibakiye").toDouble(), 300);
    EXPECT_DOUBLE_EQ(printed[0].balance.value("Bakiyetoplami").toDouble(), 240);
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
}

TEST(RetailReturnWindow, tahsilatGirisiOpensTheQuickCollectionForTheReturnsAccount) {
    EditorWindowRun r(QString::fromLatin1(kRetailReturnClass), kRetailReturnType,
                      {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar", "odmtur"});
    registerTouchRetailForms(r.run.context.forms());
    StandIns others;
    others.add(r.run.context.forms(), "TTahsilatGirisiHizli");
    insertAccount(500, "KASAP ALİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* code = widget<QLineEdit>(window, "FIRKOD");
    code->setFocus();
    code->clear();
    typeText(code, "500");
    pressKey(code, Qt::Key_Return);
    // The entry is found by name and triggered without opening the menu. A disabled action ignores
    // trigger(), hence the check before it.
    QAction* entry = window->findChild<QAction*>(QStringLiteral("popup_quickCollection"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QString::fromUtf8("Tahsilat Girişi"));
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(others.opened.size(), 1u);
    const auto* handed = std::any_cast<zitra::session::PaymentHandOff>(&others.opened[0].second);
    // Sent as the same type of hand-off as the till's button sends, though to the quick
    // collection's window.
    ASSERT_NE(handed, nullptr);
    EXPECT_DOUBLE_EQ(handed->FIRKOD, 500);
    EXPECT_EQ(handed->FIRADI, QString::fromUtf8("KASAP ALİ"));
    // The amount is the user's to type.
    EXPECT_DOUBLE_EQ(handed->TUTAR, 0);
}

TEST(TouchPickers, theLetterKeyboardSearchesAndPicksAndTheProductListOpensOnFiftyActiveCards) {
    TouchTillRun r;
    testDatabase().exec(QStringLiteral("DELETE FROM stok"));
    // K01 to K60, padded to two digits, and the active "SU" make 61 active cards. The list stops
    // at 50 of them.
    for (int i = 1; i <= 60; ++i)
        insertCard(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("ÜRÜN %1").arg(i, 2, 10, QLatin1Char('0')), {{"RENK_KODU", "Aktif"}});
    insertCard("SU", "ŞIŞE SU", {{"RENK_KODU", "Aktif"}});
    insertCard("PS", "ŞIŞE GAZOZ", {{"RENK_KODU", "Pasif"}});
    zitra::code_forms::CodePickList list(r.run.context, touchStockPicker());
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Stok Listesi"));
    auto* grid = list.findChild<QTableView*>(QStringLiteral("liste"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 50);
    // The whole list fits the till's screen, every key large enough for a finger.
    EXPECT_LE(list.width(), 1024);
    EXPECT_LE(list.height(), 768);
    for (QAbstractButton* button : list.findChildren<QAbstractButton*>())
        if (button->isVisible()) {
            EXPECT_GE(button->height(), 49) << button->objectName().toStdString();
        }

    // Keys are found by "kb_" and their caption. As in touch(), a missing key ends this function
    // and not the test.
    const auto press = [&list](const char* caption) {
        auto* key = list.findChild<QPushButton*>(QStringLiteral("kb_") + QString::fromUtf8(caption));
        ASSERT_NE(key, nullptr) << caption;
        QTest::mouseClick(key, Qt::LeftButton);
        QApplication::processEvents();
    };
    for (const char* caption : {"Ş", "I", "Boşluk", "S", "U"}) press(caption);
    auto* search = list.findChild<QLineEdit*>(QStringLiteral("ara"));
    ASSERT_NE(search, nullptr);
    // "Boşluk" types a space. The text is matched in parts, not as a whole: "ŞI" and "SU" both
    // occur in "ŞIŞE SU", where "ŞI SU" does not. "ŞIŞE GAZOZ" lacks the second part and is
    // passive as well.
    EXPECT_EQ(search->text(), QString::fromUtf8("ŞI SU"));
    QApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QString::fromUtf8("ŞIŞE SU"));
    // "SİL" takes the last letter back.
    press("SİL");
    EXPECT_EQ(search->text(), QString::fromUtf8("ŞI S"));
    press("U");
    press("Enter");
    EXPECT_EQ(list.pickResult(), zitra::code_forms::PickResult::Ok);
    // Checked before it is read, because a list closed without a choice has no row to give.
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value("KODU").toString(), QStringLiteral("SU"));
}

// A name typed lists active cards only; "Stok Ara" and a code typed list passive cards too.
TEST(TouchPickers, aTypedNameListsActiveCardsAndStokAraListsEveryState) {
    TouchTillRun r;
    testDatabase().exec(QStringLiteral("DELETE FROM stok"));
    insertCard("EA", "ELMA AMASYA", {{"RENK_KODU", "Aktif"}});
    insertCard("EP", "ELMA PASİF", {{"RENK_KODU", "Pasif"}});
    zitra::code_forms::CodePickList list(r.run.context, touchStockPicker());
    list.show();
    QApplication::processEvents();
    auto* grid = list.findChild<QTableView*>(QStringLiteral("liste"));
    auto* search = list.findChild<QLineEdit*>(QStringLiteral("ara"));
    auto* kind = list.findChild<QComboBox*>(QStringLiteral("aramaTuru"));
    auto* find = list.findChild<QPushButton*>(QStringLiteral("dxButton1"));
    ASSERT_TRUE(grid && search && kind && find);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->text(), QStringLiteral("Stok Ara"));
    const auto shownCodes = [grid] {
        QStringList codes;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            codes << grid->model()->index(row, 0).data().toString();
        // Sorted because this test is about which cards are listed, not about their order.
        codes.sort();
        return codes;
    };
    search->setFocus();
    // The list follows the typing by itself; no button is pressed before the first check.
    QTest::keyClicks(search, QStringLiteral("ELMA"));
    QApplication::processEvents();
    EXPECT_EQ(shownCodes(), QStringList{"EA"});
    // The same text with "Stok Ara" brings in the passive card.
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(shownCodes(), (QStringList{"EA", "EP"}));
    kind->setCurrentIndex(1);  // "Kodu"
    search->clear();
    QTest::keyClicks(search, QStringLiteral("EP"));
    QApplication::processEvents();
    EXPECT_EQ(shownCodes(), QStringList{"EP"});
}

// Among thousands of cards (the list reads its table as "t"), two words typed on the till's keyboard read the
// names' search key index, and a code typed (one card's whole code, or one no card has) reads the codes'
// search key index, testing the code on the index so that only a matching card's row is read.
TEST(TouchPickers, theProductSearchesReadTheirSearchKeysIndex) {
    TouchTillRun r;
    testDatabase().exec(QStringLiteral("DELETE FROM stok"));
    // MariaDB's sequence table gives the numbers 1 to 3000. The name follows from the remainder by
    // three: 0 is NAR, 1 is ELMA, 2 is LİMON. Card 299 leaves 2 and is therefore "LİMON 299" with
    // the code S00299.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('S', LPAD(seq, 5, "
                       "'0')), CONCAT(ELT(1 + seq MOD 3, 'NAR', 'ELMA', 'LİMON'), ' ', seq), 'Aktif' FROM "
                       "seq_1_to_3000"),
        {company()});
    // Refreshes the table's statistics after the bulk insert, so that the server picks its index
    // by the 3000 rows that are there now.
    testDatabase().exec(QStringLiteral("ANALYZE TABLE stok"));
    zitra::code_forms::CodePickList list(r.run.context, touchStockPicker());
    list.show();
    QApplication::processEvents();
    auto* grid = list.findChild<QTableView*>(QStringLiteral("liste"));
    auto* search = list.findChild<QLineEdit*>(QStringLiteral("ara"));
    auto* kind = list.findChild<QComboBox*>(QStringLiteral("aramaTuru"));
    ASSERT_TRUE(grid && search && kind);
    const auto shownCodes = [grid] {
        QStringList codes;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            codes << grid->model()->index(row, 0).data().toString();
        return codes;
    };
    // Types a text and gives back the last statement that ran. Each key can start a search of its
    // own, and the last one belongs to the full text. Setting the focus and clearing the field
    // happen outside the recording, so their statements are not taken for the search.
    const auto searched = [&](const QString& typed) {
        search->setFocus();
        search->clear();
        const auto ran = zitra::testing::statementsRun(testDatabase(), [&] {
            QTest::keyClicks(search, typed);
            QApplication::processEvents();
        });
        EXPECT_FALSE(ran.empty()) << typed.toStdString();
        // back() on an empty list is undefined, so a search that ran nothing gives an empty
        // statement after the failure has been reported.
        return ran.empty() ? zitra::testing::RanStatement{} : ran.back();
    };
    // Typed in small letters with a plain i, and still expected to find "LİMON": the search goes
    // by the names' search key.
    const zitra::testing::RanStatement byName = searched(QStringLiteral("limon 299"));
    EXPECT_EQ(zitra::testing::indexesRead(testDatabase(), byName), QStringList{"t:ix_stok_adi_anahtar"});
    EXPECT_TRUE(zitra::testing::testsConditionOnIndex(testDatabase(), byName));
    const QStringList tested = zitra::testing::indexConditions(testDatabase(), byName);
    ASSERT_EQ(tested.size(), 1);
    EXPECT_TRUE(tested.front().startsWith(QStringLiteral("t.ADI_ANAHTAR like ")))
        << "the company is tested only where the name matched: " << tested.front().toStdString();
    // 299 is a lemon, and so are 2990, 2993, 2996 and 2999. 1299 and 2299 hold the digits too, but
    // their remainders are 0 and 1, which makes them NAR and ELMA.
    EXPECT_EQ(shownCodes(), (QStringList{"S00299", "S02990", "S02993", "S02996", "S02999"}))
        << "the lemons whose number holds 299, in the order of their names";
    kind->setCurrentIndex(1);  // "Kodu"
    // A code that no card has must read the same index as one that is found, and must end with an
    // empty list.
    for (const auto& [typed, found] : std::vector<std::pair<QString, QStringList>>{
             {QStringLiteral("S02345"), {"S02345"}}, {QStringLiteral("X02345"), {}}}) {
        const zitra::testing::RanStatement byCode = searched(typed);
        EXPECT_EQ(zitra::testing::indexesRead(testDatabase(), byCode), QStringList{"t:ix_stok_kodu_anahtar"})
            << typed.toStdString();
        EXPECT_TRUE(zitra::testing::testsConditionOnIndex(testDatabase(), byCode)) << typed.toStdString();
        EXPECT_EQ(shownCodes(), found) << typed.toStdString();
    }
}

TEST(TouchPickers, theCustomerListTakesTheKeyboardToo) {
    TouchTillRun r;
    insertAccount(700, "KASAP ALİ", {{"DURUMU", "Aktif"}, {"HESAPTURU", 1}});
    zitra::code_forms::CodePickList list(r.run.context, touchCustomerPicker());
    list.show();
    QApplication::processEvents();
    EXPECT_NE(list.findChild<QWidget*>(QStringLiteral("keyboard")), nullptr);
    EXPECT_LE(list.width(), 1024);
    EXPECT_LE(list.height(), 768);
    // "Caps Lock" turns the letters small, the Turkish way.
    auto* caps = list.findChild<QPushButton*>(QStringLiteral("kb_Caps Lock"));
    ASSERT_NE(caps, nullptr);
    QTest::mouseClick(caps, Qt::LeftButton);
    EXPECT_EQ(list.findChild<QPushButton*>(QStringLiteral("kb_I"))->text(), QString::fromUtf8("ı"));
    EXPECT_EQ(list.findChild<QPushButton*>(QStringLiteral("kb_İ"))->text(), QString::fromUtf8("i"));
}

// Ctrl+H and Ctrl+C, pressed in the search field, open the current customer's statement and movements.
TEST(TouchPickers, theCustomerListOpensTheCurrentAccountsStatementAndMovements) {
    TouchTillRun r;
    StandIns others;
    others.add(r.run.context.forms(), "TCarihesapesktresi");
    others.add(r.run.context.forms(), "Tcarhareket");
    insertAccount(700, "KASAP ALİ", {{"DURUMU", "Aktif"}, {"HESAPTURU", 1}, {"DOVIZCINSI", "TL"}});
    zitra::code_forms::CodePickList list(r.run.context, touchCustomerPicker());
    list.show();
    QApplication::processEvents();
    auto* search = list.findChild<QLineEdit*>(QStringLiteral("ara"));
    ASSERT_NE(search, nullptr);
    // Nothing is clicked in the list: the row that is current when it opens has to be account 700,
    // and the shortcuts have to reach the list from its search field.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(others.names(), (QStringList{"TCarihesapesktresi", "Tcarhareket"}));
    // This form of any_cast throws when the request is of another type, which fails the test. Both
    // windows are handed a map of the customer's fields.
    const auto statement = std::any_cast<QVariantMap>(others.opened[0].second);
    EXPECT_DOUBLE_EQ(statement.value("FIRKOD").toDouble(), 700);
    EXPECT_EQ(statement.value("FIRMAADI").toString(), QString::fromUtf8("KASAP ALİ"));
    const auto movements = std::any_cast<QVariantMap>(others.opened[1].second);
    EXPECT_EQ(movements.value("DOVIZCINSI").toString(), QStringLiteral("TL"));
}

// The return keeps a code on no card on its line and asks whether to add the card; the till's warning box
// with its sound is no part of it.
TEST(RetailReturnWindow, aCodeOnNoCardStaysOnTheLineAndTheCardIsOffered) {
    EditorWindowRun r(QString::fromLatin1(kRetailReturnClass), kRetailReturnType,
                      {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar", "odmtur"});
    registerTouchRetailForms(r.run.context.forms());
    insertCard("SU", "SU 5 LT", {{"BIRIM", "ADET"}, {"SFIYAT1TEMP", 20.0}});
    insertAccount(500, "KASAP ALİ", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* code = widget<QLineEdit>(window, "FIRKOD");
    code->setFocus();
    code->clear();
    typeText(code, "500");
    pressKey(code, Qt::Key_Return);
    // A line is added if the window started without one, and the model is reloaded so that the
    // grid has a cell to type into.
    if (window->editor().lines().empty()) {
        window->editor().appendLine();
        window->linesModel()->reload();
    }
    const int codeColumn = window->linesModel()->columnOf("MALKODU");
    // What was said while the window opened and the account was typed is dropped, so the counts
    // below belong to the unknown code alone.
    r.run.prompter.clearRecorded();
    // Answered with No, so that no window for a new card is asked for and the line can be looked
    // at as it was left.
    r.run.prompter.expectQuestion(QString::fromUtf8("Stok Kaydı Tanımlı Değil"), Answer::No);
    typeCell(window, 0, "MALKODU", "999");
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{QString::fromUtf8("Stok Kaydı Bulunamadı")});
    ASSERT_EQ(r.run.prompter.questions().size(), 1);
    EXPECT_EQ(r.run.prompter.questions()[0].title, "Dikkat");
    // The code the clerk typed stays on the line, while the name stays empty because there is no
    // card to take it from.
    EXPECT_EQ(shownText(window->grid(), 0, codeColumn), "999");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALADI")), "");
    EXPECT_TRUE(window->findChildren<QDialog*>(QStringLiteral("ItemWarningBox")).isEmpty());
}
