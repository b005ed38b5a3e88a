#pragma once

#include <QString>

class QAbstractItemView;

namespace zitra::testing {

class ScriptedPrompter;

// A refused cell typed with the keyboard alone, as a user meets it: `refused` typed into the open editor of
// the grid's current cell and Enter pressed there while the editor is open (the prompter shows its boxes
// modally, each answered by Enter from within its own event loop), then Enter again. Checks that the window
// is still there, that `message` was the one box, that the line shows what it showed before and the refused
// cell was the current one with the focus after the box. Then `taken` is typed into the same cell the same
// way and must come without a box. `prompter` must show its boxes modally.
void expectRefusedThenTaken(QAbstractItemView* grid, ScriptedPrompter& prompter, const QString& refused,
                            const QString& message, const QString& taken);

}  // namespace zitra::testing
