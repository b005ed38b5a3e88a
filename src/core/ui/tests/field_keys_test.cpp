#include "ui/field_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "testing/widget_helpers.h"
#include "ui/date_box.h"
#include "ui/typed_capitals.h"

namespace {

// Two fields whose leaving steps refuse a wrong text by sending the focus back to their field: the user goes
// from one to the other while both hold one. The first step runs once and keeps the focus; the other field
// was not left by the user and its step does not run (it once sent the focus back, the first one took it
// again, and so on until the stack ran out).
TEST(FieldKeys, aRefusingLeaveStepThatTakesTheFocusBackRunsNoOtherFieldsStep) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(QStringLiteral("yanlış"));
    auto* second = new QLineEdit(QStringLiteral("yanlış"));
    layout->addWidget(first);
    layout->addWidget(second);
    int firstRuns = 0;
    int secondRuns = 0;
    bool firstRefuses = true;
    zitra::ui::onLeave(first, [&] {
        ++firstRuns;
        if (firstRefuses)
            first->setFocus(Qt::TabFocusReason);
    });
    zitra::ui::onLeave(second, [&] {
        ++secondRuns;
        second->setFocus(Qt::TabFocusReason);
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // The first field mended, the user reaches the second and leaves it: its step runs as before.
    firstRefuses = false;
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

// A field typed into (its letters turned to capitals as typed) while a box or a pop-up takes the focus from
// it: that finishes nothing. When the clerk then moves on (Tab, a click on the next field, a command that
// finishes the field it stands in), the step runs once and reads the text the field shows; the field still
// says it was typed into.
TEST(FieldKeys, aTextTypedBeforeABoxCameIsFinishedWhenTheClerkMovesOn) {
    enum class Came { Box, Popup };
    enum class Left { Tab, Click, Command };
    const struct {
        const char* how;
        Came came;
        Left left;
    } cases[] = {
        {"a box, then Tab", Came::Box, Left::Tab},
        {"a box, then a click on the next field", Came::Box, Left::Click},
        {"a box, then a command", Came::Box, Left::Command},
        {"a pop-up, then Tab", Came::Popup, Left::Tab},
        {"a pop-up, then a command", Came::Popup, Left::Command},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        auto* next = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(next);
        zitra::ui::typeInCapitals(field);
        QStringList finished;
        zitra::ui::onFinish(field, [&] { finished << field->text(); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QStringLiteral("ab"));
        EXPECT_TRUE(field->isModified());
        if (c.came == Came::Box) {
            QWidget box;
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            box.hide();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        } else {
            QWidget popup(&window, Qt::Popup);
            popup.show();
            QApplication::processEvents();
            popup.hide();
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), field);
        EXPECT_TRUE(finished.isEmpty()) << finished.join(u',').toStdString();
        switch (c.left) {
            case Left::Tab:
                QTest::keyClick(field, Qt::Key_Tab);
                break;
            case Left::Click:
                QTest::mouseClick(next, Qt::LeftButton);
                break;
            case Left::Command:
                field->clearFocus();
                break;
        }
        QApplication::processEvents();
        EXPECT_EQ(finished, QStringList{QStringLiteral("AB")});
        EXPECT_TRUE(field->isModified());
    }
}

// A window with the field to colour and a plain field after it to leave it for.
struct FocusWindow {
    explicit FocusWindow(QWidget* coloured) : field(coloured) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
    }
    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* field;
    QLineEdit* next = new QLineEdit;
};

QComboBox* fixedList() {
    auto* box = new QComboBox;
    box->addItems({QStringLiteral("KG"), QStringLiteral("KOLI"), QStringLiteral("ADET")});
    return box;
}

QComboBox* typedList() {
    QComboBox* box = fixedList();
    box->setEditable(true);
    return box;
}

const QColor kNavy(0, 0, 128);
const QColor kSkyBlue(0x87, 0xce, 0xeb);

// Each kind of field the windows colour: white on navy while it has the focus, black on white before and
// after, drawn by its palette (a list that cannot be typed into by its button's colours); its style object
// and style sheet stay the same throughout.
TEST(FieldKeys, theNavyFocusColoursEveryKindOfFieldWithoutReplacingItsStyle) {
    const struct {
        const char* kind;
        std::function<QWidget*()> make;
    } cases[] = {
        {"line edit", [] { return new QLineEdit; }},
        {"fixed list", [] { return static_cast<QWidget*>(fixedList()); }},
        {"list typed into", [] { return static_cast<QWidget*>(typedList()); }},
        {"date box", [] { return new zitra::ui::DateBox; }},
        {"memo", [] { return new QTextEdit; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FocusWindow shown(c.make());
        zitra::ui::showFocusInNavy(shown.field);
        EXPECT_EQ(zitra::testing::shownColours(shown.field).ground, QColor(Qt::white));
        EXPECT_EQ(zitra::testing::shownColours(shown.field).text, QColor(Qt::black));
        shown.show();
        const QStyle* style = shown.field->style();
        shown.field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(shown.field));
        EXPECT_EQ(shown.field->style(), style);
        shown.next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(zitra::testing::shownColours(shown.field).ground, QColor(Qt::white));
        EXPECT_EQ(zitra::testing::shownColours(shown.field).text, QColor(Qt::black));
        EXPECT_EQ(shown.field->style(), style);
        EXPECT_TRUE(shown.field->styleSheet().isEmpty());
    }
}

TEST(FieldKeys, theSkyBlueFocusChangesTheGroundAloneAndTurnsItWhiteWhenLeft) {
    for (QWidget* field : {static_cast<QWidget*>(new QLineEdit), static_cast<QWidget*>(fixedList())}) {
        FocusWindow shown(field);
        const QColor text = zitra::testing::shownColours(field).text;
        zitra::ui::showFocusInSkyBlue(field);
        EXPECT_EQ(zitra::testing::shownColours(field).ground, QColor(Qt::white));
        shown.show();
        const QStyle* style = field->style();
        field->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(zitra::testing::shownColours(field).ground, kSkyBlue);
        EXPECT_EQ(zitra::testing::shownColours(field).text, text);
        shown.next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(zitra::testing::shownColours(field).ground, QColor(Qt::white));
        EXPECT_EQ(field->style(), style);
    }
}

}  // namespace
