#include "ui/cell_commit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "session/guarded_application.h"
#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"
#include "ui/field_keys.h"

namespace {

using zitra::testing::pressKey;
using zitra::testing::typeIntoOpenEditor;

// A grid of numbers whose own Enter moves on to the next cell, as the receipt grids' does, and whose typed
// cell is checked with a box that runs its own event loop.
struct NumberGrid {
    NumberGrid() {
        prompter.showBoxesModally();
        window = std::make_unique<QWidget>();
        grid = new QTableWidget(2, 3, window.get());
        grid->setObjectName(QStringLiteral("grid"));
        (new QVBoxLayout(window.get()))->addWidget(grid);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) grid->setItem(row, column, new QTableWidgetItem);
        QObject::connect(grid, &QTableWidget::cellChanged, grid, [this](int row, int column) {
            if (filling)
                return;
            const QString text = grid->item(row, column)->text();
            zitra::ui::afterCommit(grid, [this, row, column, text] {
                if (text == QStringLiteral("?"))
                    throw std::runtime_error("the look-up failed");
                bool number = false;
                text.toDouble(&number);
                steps << (number ? QStringLiteral("taken") : QStringLiteral("refused"));
                if (number)
                    return true;
                editorClosedWhenTold = !zitra::ui::cellEditorOpen(grid);
                prompter.warning(QStringLiteral("\"%1\" sayı değil").arg(text));
                filling = true;
                grid->item(row, column)->setText(QString());
                filling = false;
                return false;
            });
        });
        zitra::ui::onEnter(grid, [this] {
            zitra::ui::moveAfterCommit(grid, [this] {
                steps << QStringLiteral("moved");
                grid->setCurrentCell(grid->currentRow(), grid->currentColumn() + 1);
            });
        });
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
    }

    zitra::testing::ScriptedPrompter prompter;
    std::unique_ptr<QWidget> window;
    QTableWidget* grid = nullptr;
    QStringList steps;
    bool filling = false;
    bool editorClosedWhenTold = false;
};

// The move of Enter typed into an open editor comes after the commit and what it said, and only for a cell
// taken; the box of a refused one stands over a closed editor and the current cell stays.
TEST(CellCommit, enterInAnOpenEditorMovesOnlyAfterTheCommitTookTheCell) {
    const struct {
        const char* typed;
        QStringList steps;
        int column;
        int messages;
    } cases[] = {{"12", {"taken", "moved"}, 1, 0}, {"abc", {"refused"}, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NumberGrid g;
        typeIntoOpenEditor(g.grid, QString::fromLatin1(c.typed));
        EXPECT_EQ(g.steps, c.steps);
        EXPECT_EQ(g.grid->currentRow(), 0);
        EXPECT_EQ(g.grid->currentColumn(), c.column);
        EXPECT_EQ(g.prompter.messages().size(), c.messages);
        EXPECT_FALSE(zitra::ui::cellEditorOpen(g.grid));
        if (c.messages > 0) {
            EXPECT_TRUE(g.editorClosedWhenTold);
            EXPECT_TRUE(g.grid->item(0, 0)->text().isEmpty());
        }
    }
}

// A text longer than its cell widens the cell's editor past the cell: it is still the open editor, so the
// refusal waits for its commit as for a short text (it came inside the key once, and the editor the box
// closed was gone when the key's handling went on).
TEST(CellCommit, anEditorWidenedByALongTextIsStillTheOpenOne) {
    NumberGrid g;
    typeIntoOpenEditor(g.grid, QString(300, u'x'));
    EXPECT_EQ(g.steps, QStringList{QStringLiteral("refused")});
    EXPECT_TRUE(g.editorClosedWhenTold);
    EXPECT_EQ(g.grid->currentColumn(), 0);
    EXPECT_EQ(g.prompter.messages().size(), 1);
}

// A cell whose check fails (the database gone under its look-up) is told at the handler's edge and not taken;
// the grid goes on checking and moving the cells typed after it.
TEST(CellCommit, aCheckThatFailsLeavesTheGridCheckingTheNextCells) {
    NumberGrid g;
    zitra::session::Prompter* before = zitra::session::GuardedApplication::reportThrough(&g.prompter);
    typeIntoOpenEditor(g.grid, QStringLiteral("?"));
    ASSERT_EQ(g.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(g.prompter.messageTexts().front().endsWith(QStringLiteral("the look-up failed")));
    EXPECT_EQ(g.grid->currentColumn(), 0);
    EXPECT_FALSE(zitra::ui::cellEditorOpen(g.grid));
    for (const char* typed : {"12", "abc"}) {
        g.grid->setCurrentCell(1, 0);
        typeIntoOpenEditor(g.grid, QString::fromLatin1(typed));
    }
    EXPECT_EQ(g.steps, (QStringList{"taken", "moved", "refused"}));
    EXPECT_EQ(g.prompter.messages().size(), 2);
    zitra::session::GuardedApplication::reportThrough(before);
}

TEST(CellCommit, enterWithoutAnOpenEditorMovesAtOnce) {
    NumberGrid g;
    pressKey(g.grid, Qt::Key_Return);
    EXPECT_EQ(g.steps, QStringList{QStringLiteral("moved")});
    EXPECT_EQ(g.grid->currentColumn(), 1);
}

// A cell set by the program (no editor open) is checked at once, as before.
TEST(CellCommit, aCellSetWithoutAnEditorIsCheckedAtOnce) {
    NumberGrid g;
    g.prompter.clearRecorded();
    g.grid->item(0, 2)->setText(QStringLiteral("x"));
    EXPECT_EQ(g.steps, QStringList{QStringLiteral("refused")});
    EXPECT_EQ(g.prompter.messages().size(), 1);
}

}  // namespace
