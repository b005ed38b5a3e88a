/*
 * Sends keystrokes and pastes to a line edit carrying one or both numeric filters, then checks its
 * text, its caret and the keys that went on to the window around it. The press filter judges typed
 * characters, while the down filter stops keys such as Up and carries out pastes itself. The
 * fixture installs both before each of its tests, and two tests rebuild the window with a single
 * filter to show which rule does what. The clipboard is shared by the whole application, so each
 * paste test fills it before pasting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/numeric_key_down_filter.h"
#include "ui/numeric_key_filters.h"
#include "ui/numeric_key_press_filter.h"

using zitra::ui::installNumericKeyFilters;
using zitra::ui::NumericKeyDownFilter;
using zitra::ui::NumericKeyPressFilter;

namespace {

// A window that records the keys its field let through to it (F-keys, Escape, Enter...).
class Window : public QWidget {
  public:
    // Qt hands a key press that a child leaves unaccepted to its parent, so a key listed here was
    // kept neither by the filters nor by the field.
    QList<int> keysReceived;

  protected:
    void keyPressEvent(QKeyEvent* event) override { keysReceived.append(event->key()); }
};

enum class Filters { Both, PressOnly, DownOnly };

class NumericFieldTest : public ::testing::Test {
  protected:
    // May be called again within a test: assigning the new window destroys the earlier one with
    // its field and filters, so a pointer taken from an earlier build must not be used afterwards.
    void build(Filters filters = Filters::Both) {
        window = std::make_unique<Window>();
        field = new QLineEdit(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        switch (filters) {
            case Filters::Both:
                installNumericKeyFilters(field);
                break;
            case Filters::PressOnly:
                // The field is the filter's parent, so the filter lives exactly as long as the
                // field it watches.
                field->installEventFilter(new NumericKeyPressFilter(field));
                break;
            case Filters::DownOnly:
                field->installEventFilter(new NumericKeyDownFilter(field));
                break;
        }
        window->show();
        field->setFocus();
    }

    void SetUp() override { build(); }

    void setField(const QString& text, int caret) {
        // setText moves the caret to the end, so the caret has to be placed after it.
        field->setText(text);
        field->setCursorPosition(caret);
    }

    std::unique_ptr<Window> window;
    // Owned by the window through Qt's parent link, and replaced on each build.
    QLineEdit* field = nullptr;
};

// Characters are judged one by one, not as a number: +7e2 loses its plus and its e and leaves 72,
// and a typed -3 leaves 3. A pasted leading minus is treated differently, as a later test shows.
TEST_F(NumericFieldTest, typedTextKeepsOnlyDigitsAndTheDecimalMarks) {
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"1234", "1234"},
        {"12,5", "12,5"},  // the screens show a comma, so users type one
        {"1.5", "1.5"},
        {"-3", "3"},
        {"+7e2", "72"},
        {"abc9 x", "9"},
        {"1/2*3", "123"},
        {"", ""},
        // The field does not judge the number: reading it refuses two marks with the number-field message.
        {"1,5,3", "1,5,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    }
}

TEST_F(NumericFieldTest, keypadDigitsAndPointGetIn) {
    for (Qt::Key key : {Qt::Key_4, Qt::Key_Period, Qt::Key_2}) {
        QTest::keyClick(field, key, Qt::KeypadModifier);
    }
    EXPECT_EQ(field->text(), QStringLiteral("4.2"));
}

TEST_F(NumericFieldTest, editingKeysStillWork) {
    setField(QStringLiteral("12345"), 5);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);  // "2345"
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Backspace);  // "345"
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_9);  // "3495"
    EXPECT_EQ(field->text(), QStringLiteral("3495"));
    // End puts the caret at 3 in "345", Left moves it to 2, and typing the 9 there leaves it at 3,
    // in front of the 5.
    EXPECT_EQ(field->cursorPosition(), 3);
}

// A line edit has no use for Up and would pass it on to its window, so the filters must consume
// such keys and not merely leave the text alone.
TEST_F(NumericFieldTest, refusedKeysNeverReachTheWindowWhileWindowKeysDo) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool reachesWindow;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, false},     {Qt::Key_Down, Qt::NoModifier, false},
        {Qt::Key_PageUp, Qt::NoModifier, false}, {Qt::Key_PageDown, Qt::NoModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},      {Qt::Key_Minus, Qt::NoModifier, false},
        {Qt::Key_F1, Qt::NoModifier, true},      {Qt::Key_F10, Qt::NoModifier, true},
        {Qt::Key_F12, Qt::NoModifier, true},     {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::NoModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        window->keysReceived.clear();
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(window->keysReceived.contains(c.key), c.reachesWindow);
        EXPECT_EQ(field->text(), QString());
    }
}

TEST_F(NumericFieldTest, ctrlChordsDoNotEditTheField) {
    setField(QStringLiteral("123"), 3);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // no select-all
    QTest::keyClick(field, Qt::Key_4);
    // Had Ctrl+A selected the text, the 4 would have replaced it and left "4".
    EXPECT_EQ(field->text(), QStringLiteral("1234"));
}

// The caret ends after the inserted characters: "12-34,5" is cut down to the six characters
// "1234,5", so a paste at caret 1 of "90" gives "91234,50" with the caret at 7. When nothing
// usable is left, as with "abc", text and caret stay put.
TEST_F(NumericFieldTest, pasteInsertsOnlyTheDigitsAndMarksAtTheCaret) {
    const struct {
        const char* clipboard;
        const char* text;
        int caret;
        const char* expected;
        int caretAfter;
    } cases[] = {
        {"12-34,5", "", 0, "1234,5", 6},
        {"12-34,5", "90", 1, "91234,50", 7},
        {"12-34,5", "90", 2, "901234,5", 8},
        {"abc", "90", 1, "90", 1},
        {"", "90", 0, "90", 0},
        {" 7\t8\n", "1", 0, "781", 2},
        {"١٢3", "", 0, "3", 1},    // only the digits 0-9
        {"1.5", "", 0, "1.5", 3},  // the mark stays: "15" would be ten times the number copied
        {"1,5", "", 0, "1,5", 3},
    };
    for (const bool shiftInsert : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.clipboard) + (shiftInsert ? " (Shift+Insert)" : " (Ctrl+V)"));
            // Read as UTF-8 because one row holds Arabic-Indic digits, which Latin-1 could not
            // carry.
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
            setField(QString::fromLatin1(c.text), c.caret);
            if (shiftInsert) {
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
            EXPECT_EQ(field->cursorPosition(), c.caretAfter);
        }
    }
}

TEST_F(NumericFieldTest, aPastedNegativeFigureIsRefusedWholeNotTakenWithoutItsSign) {
    auto* filter = field->findChild<NumericKeyDownFilter*>();
    ASSERT_NE(filter, nullptr);
    QStringList refused;
    QObject::connect(filter, &NumericKeyDownFilter::pasteRefused, [&](QLineEdit* on, const QString& pasted) {
        EXPECT_EQ(on, field);
        refused << pasted;
    });
    for (const char* clipboard : {"-1.250,00", " -7", "-,5", "- 12"}) {
        SCOPED_TRACE(clipboard);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(clipboard));
        setField(QStringLiteral("90"), 1);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("90"));
    }
    // One signal comes for each refused paste, with the outer spaces trimmed: " -7" is reported as
    // "-7", while the space inside "- 12" stays.
    EXPECT_EQ(refused, (QStringList{"-1.250,00", "-7", "-,5", "- 12"}));
    // A minus after the first digit is no sign: the digits go in as before.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.250-00"));
    setField(QString(), 0);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("1.25000"));
    EXPECT_EQ(refused.size(), 4);
}

TEST_F(NumericFieldTest, pasteGoesBeforeASelectionWithoutReplacingIt) {
    QGuiApplication::clipboard()->setText(QStringLiteral("5x6"));
    field->setText(QStringLiteral("1234"));
    field->setSelection(3, -2);  // "23" selected, caret at its start
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The caret is at 1, so "56" goes in there; replacing the selected "23" would have given
    // "1564".
    EXPECT_EQ(field->text(), QStringLiteral("156234"));

    field->setSelection(1, 2);  // "56", caret at its end
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Replacing the selected "56" with the same digits would have left "156234"; the second pair
    // shows that the selection stayed in the text.
    EXPECT_EQ(field->text(), QStringLiteral("15656234"));
}

// The modifiers must match exactly: an extra Shift on Ctrl+V, Alt in place of Ctrl, Ctrl with
// Insert, and Insert alone all leave the field as it was.
TEST_F(NumericFieldTest, pasteWithOtherModifiersDoesNothing) {
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    setField(QStringLiteral("1"), 1);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
}

TEST_F(NumericFieldTest, pasteKeepsTheFieldsLimits) {
    QGuiApplication::clipboard()->setText(QStringLiteral("345"));
    field->setMaxLength(4);
    setField(QStringLiteral("12"), 2);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Two places are free, so "345" is cut to "34" and not refused as a whole.
    EXPECT_EQ(field->text(), QStringLiteral("1234"));

    // setText still works on a read-only field, so the starting text can be set; the paste is what
    // must respect the flag.
    field->setReadOnly(true);
    setField(QStringLiteral("12"), 2);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(NumericFieldTest, characterRuleAloneLetsKeysWithoutCharactersThrough) {
    build(Filters::PressOnly);
    QTest::keyClicks(field, QStringLiteral("a1,2.-"));
    EXPECT_EQ(field->text(), QStringLiteral("1,2."));
    QTest::keyClick(field, Qt::Key_Up);
    // Up carries no character, so this filter lets it by, the field ignores it and the window
    // receives it.
    EXPECT_TRUE(window->keysReceived.contains(Qt::Key_Up));
}

TEST_F(NumericFieldTest, keyRuleAloneHandsCharactersOn) {
    build(Filters::DownOnly);
    QTest::keyClicks(field, QStringLiteral("a1,"));
    EXPECT_EQ(field->text(), QStringLiteral("a1,"));
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_FALSE(window->keysReceived.contains(Qt::Key_Up));
    QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The typed "a" got in because no character rule is installed, yet the paste drops the "x":
    // the down filter cleans pasted text without the other filter's help.
    EXPECT_EQ(field->text(), QStringLiteral("a1,9"));
}

TEST(NumericComboBox, pasteGoesIntoTheEditableComboBoxText) {
    QComboBox combo;
    // This is what gives the box a line edit, so it has one by the time the filters are installed.
    combo.setEditable(true);
    installNumericKeyFilters(&combo);
    combo.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("1-2"));
    // The key goes to the box itself, not to its inner line edit, and the text must still land in
    // the edit. The minus follows a digit, so it is dropped and the paste is not refused.
    QTest::keyClick(&combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo.currentText(), QStringLiteral("12"));
}

}  // namespace
