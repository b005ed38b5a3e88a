// What only a real screen shows of the pop-ups a field opens: a drop-down list and a calendar take the focus
// while they stand, and Esc is the server's key. Run on an X server of the test program's own
// (testing/x_server.h), the keys and clicks sent through it as a clerk's arrive.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "testing/shown_window_walk.h"
#include "testing/widget_helpers.h"
#include "testing/x_input.h"
#include "testing/x_server.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"

namespace {

using zitra::testing::waitUntil;

// A window that Esc closes, as every window with a "Çıkış" does: a list coloured white on navy while it
// has the focus, a date box with a calendar, and a field after them.
class PopupScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString missing = zitra::testing::ownDisplayFailure(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        auto* layout = new QVBoxLayout(&window);
        box->addItems({QStringLiteral("KG"), QStringLiteral("KOLI"), QStringLiteral("ADET")});
        for (QWidget* field : std::initializer_list<QWidget*>{box, date, next}) layout->addWidget(field);
        zitra::ui::showFocusInNavy(box);
        QObject::connect(new QShortcut(Qt::Key_Escape, &window), &QShortcut::activated, &window,
                         &QWidget::close);
        window.setGeometry(100, 100, 300, 150);
        window.show();
        ASSERT_TRUE(zitra::testing::activate(&window));
        ASSERT_TRUE(input.isOpen());
    }

    QPoint arrowOf(QComboBox* list) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.subControls = QStyle::SC_All;
        return list->mapToGlobal(
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
                .center());
    }
    bool listOpens() {
        return waitUntil([this] { return box->view()->isVisible(); }, 3000);
    }
    bool listCloses() {
        return waitUntil([this] { return !box->view()->isVisible(); }, 3000);
    }

    QWidget window;
    QComboBox* box = new QComboBox;
    zitra::ui::DateBox* date = new zitra::ui::DateBox;
    QLineEdit* next = new QLineEdit;
    zitra::testing::XInput input;
};

// The list's own pop-up takes the focus: the box that had it from Tab keeps its colours and its style while
// the list stands and after Esc closes it (a style sheet replaced on that focus change once freed the style
// the list was being laid out by, and the program ended), and is black on white again once left.
TEST_F(PopupScreen, aListOpenedFromTheFocusedBoxKeepsItsColoursAndStyleThroughout) {
    box->setFocus(Qt::TabFocusReason);
    const QStyle* style = box->style();
    ASSERT_TRUE(zitra::testing::drawnWhiteOnNavy(box));
    input.click(arrowOf(box));
    ASSERT_TRUE(listOpens());
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(box));
    EXPECT_EQ(box->style(), style);
    input.press(Qt::Key_Escape);
    ASSERT_TRUE(listCloses());
    input.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(listOpens());
    EXPECT_EQ(box->style(), style);
    input.press(Qt::Key_Escape);
    ASSERT_TRUE(listCloses());
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(box));
    input.press(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([this] { return date->hasFocus(); }, 3000));
    EXPECT_FALSE(zitra::testing::drawnWhiteOnNavy(box));
    EXPECT_EQ(zitra::testing::shownColours(box).ground, QColor(Qt::white));
    EXPECT_EQ(box->style(), style);
}

// Esc closes the innermost pop-up first: the list, or the calendar, and not the window with it; with no
// pop-up open it is the window's Esc again.
TEST_F(PopupScreen, escClosesAnOpenListOrCalendarAndLeavesTheWindowOpen) {
    box->setFocus(Qt::TabFocusReason);
    input.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(listOpens());
    input.press(Qt::Key_Escape);
    ASSERT_TRUE(listCloses());
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible()) << "Esc closed the window with its list";

    // The calendar opens from the box's arrow, at its right end.
    input.click(date->mapToGlobal(QPoint(date->width() - 8, date->height() / 2)));
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000))
        << "a click on its arrow opened no calendar";
    input.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 3000));
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible()) << "Esc closed the window with its calendar";

    input.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([this] { return !window.isVisible(); }, 3000));
}

// Alt+Down opens the date box's calendar as it opens the list's; Enter there takes the day the arrows moved
// to, and Esc closes a calendar opened again without touching the date or the window.
TEST_F(PopupScreen, altDownOpensTheCalendarOfADateBoxAsItOpensAList) {
    date->setDate(QDate(2026, 12, 17));
    date->setFocus(Qt::TabFocusReason);
    input.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([this] { return date->calendarShown(); }, 3000)) << "Alt+Down opened no calendar";
    input.press(Qt::Key_Right);
    input.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !date->calendarShown(); }, 3000));
    EXPECT_EQ(date->date(), QDate(2026, 12, 18));
    EXPECT_TRUE(waitUntil([this] { return date->hasFocus(); }, 3000));

    input.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([this] { return date->calendarShown(); }, 3000));
    input.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return !date->calendarShown(); }, 3000));
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible()) << "Esc closed the window with its calendar";
    EXPECT_EQ(date->date(), QDate(2026, 12, 18));
}

}  // namespace
