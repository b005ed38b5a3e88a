#include "ui/field_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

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

}  // namespace
