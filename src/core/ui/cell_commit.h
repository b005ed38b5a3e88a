#pragma once

#include <functional>

class QAbstractItemView;

namespace zitra::ui {

// Where a grid's own cell-moving keys (Enter, Tab, Up, Down) and the checks of a typed cell are ordered.
// Moving the current cell makes the view commit an open cell editor. A message box shown from inside that
// commit runs its own event loop while the commit is still on the stack; the editor's queued commit-and-close
// deletes the editor meanwhile, and when the interrupted commit resumes it uses the deleted editor and the
// program crashes. So the editor commits and closes first, any message of its commit is shown after the
// commit has returned, and the move comes last, only when the cell was accepted.

// True while a cell editor is open in the view (also while it commits).
bool cellEditorOpen(const QAbstractItemView* view);

// Runs `move` now when no cell editor is open in `view` and nothing of a commit waits; otherwise once the
// open editor has handed its text over and closed and the work its commit left (`afterCommit`) has run, and
// only when that work took the cell. An editor that is not closing by itself (Up or Down typed into it) is
// committed and closed first. While one move waits, another asked for (the view's own answer to the same
// key, as the editor closes) is not added.
void moveAfterCommit(QAbstractItemView* view, std::function<void()> move);

// Runs `work` once the commit of the cell editor open in `view` has returned and the editor has closed, so
// that a box it shows never opens over a live editor; with no editor open, at once. `work` answers whether
// the cell was taken: a refused cell stays the current one, so a move waiting for the commit is dropped.
void afterCommit(QAbstractItemView* view, std::function<bool()> work);

}  // namespace zitra::ui
