// The touch keypad types into the focused field as the keyboard would; the paged key panel lays its keys out
// in pages of fixed-size keys and tells which was touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "ui/numeric_key_filters.h"
#include "ui/touch_panels.h"

using zitra::ui::PagedKeyPanel;
using zitra::ui::TouchKeypad;
using zitra::ui::TouchSize;

namespace {

// A line edit above the touch keypad in one active window. Both are children of the window member,
// which deletes them when the struct goes.
struct KeypadWindow {
    QWidget window;
    QLineEdit* field = nullptr;
    TouchKeypad* keypad = nullptr;

    explicit KeypadWindow(bool numeric) {
        field = new QLineEdit(&window);
        keypad = new TouchKeypad(TouchSize{}, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(keypad);
        if (numeric)
            zitra::ui::installNumericKeyFilters(field);
        window.show();
        window.activateWindow();
        // The touched keys go to whichever widget has the focus, so the field must have it before
        // the first touch.
        field->setFocus();
        QApplication::processEvents();
    }

    // Clicks the keys in the order given, found by their captions. A caption the keypad lacks ends
    // this method only; the calling test goes on and compares the text it finds.
    void touch(const QStringList& keys) {
        for (const QString& caption : keys) {
            QPushButton* key = keypad->key(caption);
            ASSERT_NE(key, nullptr) << caption.toStdString();
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
};

}  // namespace

TEST(TouchKeypad, typesIntoTheFocusedFieldAndItsCommaIsTheDecimalMark) {
    struct Case {
        const char* name;
        bool numeric;
        QStringList keys;
        const char* text;
    };
    // Each row gives the touches and the text they must leave. With the number filters on, 7 , 5
    // leaves "7.5" and a minus leaves nothing, while the plain field keeps its operators. In the
    // backspace row 1 2 becomes 1, and 3 then makes "13".
    const Case cases[] = {
        {"digits and the decimal key into a number field", true, {"7", ",", "5"}, "7.5"},
        {"backspace takes the last character", true, {"1", "2", "< Sil", "3"}, "13"},
        {"the minus sign stays out of a number field", true, {"-", "4"}, "4"},
        {"a text field takes the operators", false, {"8", "/", "2", "+", "-"}, "8/2+-"},
        {"zero", true, {"0", "0"}, "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, so every row starts from an empty field.
        KeypadWindow w(c.numeric);
        w.touch(c.keys);
        EXPECT_EQ(w.field->text().toStdString(), c.text);
        // The keys never take the focus from the field they type into.
        EXPECT_EQ(QApplication::focusWidget(), w.field);
    }
}

TEST(TouchKeypad, holdsTheSeventeenKeysAtTouchHeight) {
    KeypadWindow w(true);
    const QStringList captions = TouchKeypad::captions();
    EXPECT_EQ(captions.size(), 17);
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        QPushButton* key = w.keypad->key(caption);
        ASSERT_NE(key, nullptr);
        EXPECT_GE(key->height(), 49);
        // A button that took the focus on a click would draw it away from the field, and the next
        // key would have nowhere to type.
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
    }
}

// The panel is given 72 codes with 3 columns and 8 rows, so a page holds 24 keys and the codes
// fill 72 / 24 = 3 pages. The keys are looked up by their codes throughout, even after their
// captions change.
TEST(PagedKeyPanel, laysThreePagesOfTwentyFourKeysInRowsOfThreeAndTellsTheTouchedOne) {
    QStringList codes;
    for (int i = 1; i <= 72; ++i) codes << QStringLiteral("E%1").arg(i);
    PagedKeyPanel panel({"A", "B", "C"}, codes, 3, 8, TouchSize{});
    panel.show();
    // The positions and sizes checked below are settled only once the panel is shown and laid out.
    QApplication::processEvents();
    ASSERT_EQ(panel.pages()->count(), 3);
    EXPECT_EQ(panel.pages()->tabText(2), QStringLiteral("C"));
    QString touched;
    panel.onKey([&touched](const QString& code) { touched = code; });
    // E1 E2 E3 on the first row, E4 under E1; every key 95 x 49, none on another.
    QPushButton* e1 = panel.key(QStringLiteral("E1"));
    QPushButton* e2 = panel.key(QStringLiteral("E2"));
    QPushButton* e4 = panel.key(QStringLiteral("E4"));
    ASSERT_TRUE(e1 && e2 && e4);
    EXPECT_EQ(e1->size(), QSize(95, 49));
    EXPECT_EQ(e1->y(), e2->y());
    EXPECT_GT(e2->x(), e1->x());
    EXPECT_EQ(e4->x(), e1->x());
    EXPECT_GE(e4->y(), e1->y() + 49);
    // Every pair among E1 to E24 is compared. Geometry is relative to the parent widget, so the
    // comparison means something only for keys of one page; keys on different pages may well have
    // the same place.
    for (int i = 0; i < 24; ++i)
        for (int j = i + 1; j < 24; ++j) {
            const QRect a = panel.key(codes[i])->geometry();
            const QRect b = panel.key(codes[j])->geometry();
            EXPECT_FALSE(a.intersects(b)) << codes[i].toStdString() << " " << codes[j].toStdString();
        }
    // E25 is the first code past the 24 of the first page, so its parent is the second page, at
    // index 1.
    EXPECT_EQ(panel.key(QStringLiteral("E25"))->parentWidget(), panel.pages()->widget(1));
    QTest::mouseClick(panel.key(QStringLiteral("E5")), Qt::LeftButton);
    EXPECT_EQ(touched, QStringLiteral("E5"));
    // Captions are given out from the first key on. Two of them rename E1 and E2, and E3, which
    // gets none, goes on showing its code.
    panel.setKeyCaptions({"SU", "EKMEK"});
    EXPECT_EQ(e1->text(), QStringLiteral("SU"));
    EXPECT_EQ(panel.key(QStringLiteral("E3"))->text(), QStringLiteral("E3"));
}

namespace {

// A field and the letter keyboard below it, the field focused.
struct KeyboardWindow {
    // The window stands first because members are initialised in the order declared, and the two
    // below take it as their parent.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    zitra::ui::TouchKeyboard* keyboard = new zitra::ui::TouchKeyboard(TouchSize{}, &window);

    KeyboardWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(keyboard);
        window.show();
        window.activateWindow();
        field->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(TouchKeyboard, typesTurkishLettersInEitherCaseAndMovesAsTheKeyboardsKeysDo) {
    struct Case {
        const char* name;
        QStringList keys;
        const char* text;
    };
    const Case cases[] = {
        {"capitals at the start, the space between words", {"Ş", "I", "Boşluk", "İ", "Ç"}, "ŞI İÇ"},
        {"Caps Lock gives the small letters the Turkish way",
         {"Caps Lock", "I", "İ", "Ğ", "Caps Lock", "Ö"},
         "ıiğÖ"},
        {"digits, the point and the comma as they stand", {"1", ".", "5", ",", "0"}, "1.5,0"},
        {"SİL takes the last character back", {"A", "B", "SİL", "C"}, "AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh keyboard for each row, so neither the text nor the Caps Lock state carries over.
        KeyboardWindow w;
        for (const QString& caption : c.keys) {
            QPushButton* key = w.keyboard->key(caption);
            ASSERT_NE(key, nullptr) << caption.toStdString();
            EXPECT_GE(key->height(), 49);
            QTest::mouseClick(key, Qt::LeftButton);
        }
        EXPECT_EQ(w.field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(QApplication::focusWidget(), w.field);
    }
}

TEST(TouchKeyboard, enterUpAndDownReachTheFocusedWidgetAsTheirKeys) {
    KeyboardWindow w;
    QList<int> keys;
    // Notes the key code of each key press that reaches the field. Releases are left out, so one
    // touch gives one entry.
    struct Recorder : QObject {
        QList<int>* keys;
        explicit Recorder(QList<int>* k) : keys(k) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress)
                *keys << static_cast<QKeyEvent*>(event)->key();
            // False lets the event go on to the field, so watching does not change what the key
            // does.
            return false;
        }
    } recorder(&keys);
    w.field->installEventFilter(&recorder);
    for (const char* caption : {"Enter", "Yukarı", "Aşağı"})
        QTest::mouseClick(w.keyboard->key(QString::fromUtf8(caption)), Qt::LeftButton);
    // The Enter key arrives as Key_Return, the main keyboard's code, and not as Key_Enter, which
    // Qt keeps for the number pad.
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}));
    w.field->removeEventFilter(&recorder);
}
