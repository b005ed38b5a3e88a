/*
 * Gives the shell's grids a common setup and a common way of choosing a row. Enter is caught by an
 * event filter and double-click by a signal, and both lead to the same callback.
 */
#include "shell/grid_helpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "ui/grid_setup.h"
#include "ui/guarded.h"

namespace zitra::shell {

namespace {

class EnterFilter : public QObject {
  public:
    EnterFilter(QObject* parent, std::function<void()> choose)
        : QObject(parent), choose_(ui::guarded(std::move(choose))) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps
            // the press from the grid and from the dialog around it, where it could set off a
            // default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                choose_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> choose_;
};

}  // namespace

QTableView* readOnlyGrid(QAbstractItemModel* model, const QString& objectName) {
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setModel(model);
    ui::makeReadOnlyRowGrid(grid);
    return grid;
}

void chooseOnEnterOrDoubleClick(QTableView* grid, std::function<void()> choose) {
    // The grid is the filter's parent, so the filter is deleted along with it.
    grid->installEventFilter(new EnterFilter(grid, choose));
    ui::connect(grid, &QTableView::doubleClicked, grid, [choose](const QModelIndex&) { choose(); });
}

void focusGrid(QTableView* grid) {
    if (grid->model()->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus(Qt::OtherFocusReason);
}

}  // namespace zitra::shell
