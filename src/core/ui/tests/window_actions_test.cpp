/*
 * Two windows each get a command on F2 through addShortcutAction(), with counters showing which
 * command ran. The test also checks that the returned action is listed among the window's own
 * actions, in the order added and with its text.
 */
#include "ui/window_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "testing/widget_helpers.h"

using zitra::testing::pressKey;
using zitra::ui::addShortcutAction;

namespace {

TEST(WindowActions, theKeyWorksInsideTheWindowOnlyAndTheCommandJoinsItsMenu) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    int saved = 0;
    QAction* save = addShortcutAction(&window, QStringLiteral("Kaydet"), Qt::Key_F2, [&] { ++saved; });
    int designed = 0;
    // An empty key sequence makes a command with no shortcut, reached only through the action
    // itself; its counter must still be 0 at the end.
    addShortcutAction(&window, QStringLiteral("Form Dizayn"), {}, [&] { ++designed; });
    window.show();
    window.activateWindow();
    // A window's shortcut answers only while that window is active, so the key waits for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ASSERT_EQ(window.actions().size(), 2);
    EXPECT_EQ(window.actions().first(), save);
    EXPECT_EQ(save->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(window.actions().last()->text(), QStringLiteral("Form Dizayn"));
    EXPECT_TRUE(window.actions().last()->shortcut().isEmpty());

    pressKey(field, Qt::Key_F2);
    EXPECT_EQ(saved, 1);

    // Another window with the same key: its own command answers, not this one's.
    QWidget other;
    auto* otherField = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(otherField);
    int otherSaved = 0;
    addShortcutAction(&other, QStringLiteral("Kaydet"), Qt::Key_F2, [&] { ++otherSaved; });
    other.show();
    other.activateWindow();
    // Both windows are still shown here, so only the active one decides whose F2 runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    pressKey(otherField, Qt::Key_F2);
    EXPECT_EQ(otherSaved, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(designed, 0);
}

}  // namespace
