/*
 * Drives one grid cell by keyboard through a refused entry, a further Enter and an accepted entry,
 * checking the window, the boxes and the grid along the way. A failed ASSERT leaves the function
 * at once, so no later step touches a window that is gone.
 */
#include "testing/refused_cell.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>

#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"

namespace zitra::testing {

namespace {

// Reads the model, not the view, so hidden columns are compared too.
QStringList lineShown(const QAbstractItemView* grid, int row) {
    QStringList texts;
    const QAbstractItemModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data(Qt::DisplayRole).toString();
    return texts;
}

}  // namespace

void expectRefusedThenTaken(QAbstractItemView* grid, ScriptedPrompter& prompter, const QString& refused,
                            const QString& message, const QString& taken) {
    const QPointer<QWidget> window = grid->window();
    const QModelIndex cell = grid->currentIndex();
    ASSERT_TRUE(cell.isValid()) << "no current cell to type into";
    const QStringList before = lineShown(grid, cell.row());
    // Boxes recorded earlier would otherwise spoil the comparison with exactly one message.
    prompter.clearRecorded();

    typeIntoOpenEditor(grid, refused);
    ASSERT_FALSE(window.isNull()) << "the window went with the box";
    EXPECT_EQ(prompter.messageTexts(), QStringList{message});
    EXPECT_TRUE(prompter.stackedBoxes().isEmpty()) << prompter.stackedBoxes().join(" | ").toStdString();
    EXPECT_EQ(lineShown(grid, cell.row()), before);
    EXPECT_EQ(grid->currentIndex(), cell);
    EXPECT_TRUE(grid->hasFocus());

    pressKey(grid, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(window.isNull()) << "the window went at the Enter after the box";
    EXPECT_TRUE(window->isVisible());

    prompter.clearRecorded();
    // The Enter before may have moved the current cell, so the refused one is chosen again.
    grid->setCurrentIndex(cell);
    typeIntoOpenEditor(grid, taken);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(prompter.messageTexts().isEmpty()) << prompter.messageTexts().join(" | ").toStdString();
}

}  // namespace zitra::testing
