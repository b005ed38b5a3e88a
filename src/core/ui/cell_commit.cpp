#include "ui/cell_commit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPointer>
#include <QRect>
#include <iterator>
#include <vector>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

const char* const kQueueName = "zitraCellCommits";

// A closed editor is hidden at once and deleted later; the one open is shown at its cell. A text cell's
// editor grows to the right as its text gets longer than the cell, so the cell is found under its start,
// not under its middle.
QWidget* openEditorOf(const QAbstractItemView* view, QModelIndex* cell = nullptr) {
    for (QWidget* child : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const QRect shown = child->geometry();
        const QModelIndex at = view->indexAt(QPoint(shown.left() + 1, shown.center().y()));
        if (at.isValid() && view->indexWidget(at) == child) {
            if (cell)
                *cell = at;
            return child;
        }
    }
    return nullptr;
}

// The delegate that made the editor open at `cell` (a column may have one of its own).
QAbstractItemDelegate* delegateOf(const QAbstractItemView* view, const QModelIndex& cell) {
    return cell.isValid() ? view->itemDelegateForIndex(cell) : view->itemDelegate();
}

// What waits on one view: the work its commits left and the move a key asked for.
class CommitQueue : public QObject {
  public:
    explicit CommitQueue(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(QString::fromLatin1(kQueueName));
    }

    static CommitQueue* of(QAbstractItemView* view) {
        if (auto* found =
                view->findChild<QObject*>(QString::fromLatin1(kQueueName), Qt::FindDirectChildrenOnly))
            return static_cast<CommitQueue*>(found);
        return new CommitQueue(view);
    }

    void askMove(std::function<void()> move) {
        if (move_)
            return;
        const bool editing = cellEditorOpen(view_);
        if (!editing && work_.empty() && !running_) {
            move();
            return;
        }
        move_ = std::move(move);
        // Enter has the editor's own commit-and-close queued already, so the move's turn comes after it.
        if (editing)
            QMetaObject::invokeMethod(this, guarded([this] { settle(); }), Qt::QueuedConnection);
    }

    void addWork(std::function<bool()> work) {
        work_.push_back(std::move(work));
        QModelIndex cell;
        if (!openEditorOf(view_, &cell)) {
            flush();
            return;
        }
        // The view closes the editor on the delegate's word right after the commit, and this runs after the
        // view's own answer to it; a commit the view made itself (its current cell moved) closes the editor
        // without that word, so the event loop's next turn runs the work then.
        if (!armed_) {
            armed_ = true;
            ui::connect(
                delegateOf(view_, cell), &QAbstractItemDelegate::closeEditor, this, [this] { flush(); },
                Qt::SingleShotConnection);
            QMetaObject::invokeMethod(this, guarded([this] { flush(); }), Qt::QueuedConnection);
        }
    }

  private:
    // An editor that does not close by itself (the key was no Enter) is committed and closed here.
    void settle() {
        if (running_)
            return;  // a box of the work stands: the work's end brings the move
        QModelIndex cell;
        if (QWidget* editor = openEditorOf(view_, &cell)) {
            QAbstractItemDelegate* delegate = delegateOf(view_, cell);
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        moveIfDue();
    }

    void flush() {
        armed_ = false;
        if (running_)
            return;
        running_ = true;
        // A box the work shows runs the event loop, which may bring this here again: it finds nothing left.
        while (!work_.empty()) {
            std::vector<std::function<bool()>> due;
            due.swap(work_);
            for (std::size_t i = 0; i < due.size(); ++i) {
                bool taken = false;
                try {
                    taken = due[i]();
                } catch (...) {
                    // A work that failed (the database gone under a cell's look-up) is told at the handler's
                    // edge: its cell was not taken, and the grid goes on taking cells, what was still due
                    // first.
                    running_ = false;
                    move_ = nullptr;
                    work_.insert(work_.begin(), std::make_move_iterator(due.begin() + std::ptrdiff_t(i) + 1),
                                 std::make_move_iterator(due.end()));
                    if (!work_.empty())
                        QMetaObject::invokeMethod(this, guarded([this] { flush(); }), Qt::QueuedConnection);
                    throw;
                }
                if (!taken)
                    move_ = nullptr;
            }
        }
        running_ = false;
        moveIfDue();
    }

    void moveIfDue() {
        if (!move_ || running_ || !work_.empty())
            return;
        const std::function<void()> move = std::move(move_);
        move_ = nullptr;
        // Another cell's editor opened meanwhile (Tab went on to it): the user types there, the move is gone.
        if (!cellEditorOpen(view_))
            move();
    }

    QPointer<QAbstractItemView> view_;
    std::vector<std::function<bool()>> work_;
    std::function<void()> move_;
    bool armed_ = false;
    bool running_ = false;
};

}  // namespace

bool cellEditorOpen(const QAbstractItemView* view) {
    return openEditorOf(view) != nullptr;
}

void moveAfterCommit(QAbstractItemView* view, std::function<void()> move) {
    CommitQueue::of(view)->askMove(std::move(move));
}

void afterCommit(QAbstractItemView* view, std::function<bool()> work) {
    CommitQueue::of(view)->addWork(std::move(work));
}

}  // namespace zitra::ui
