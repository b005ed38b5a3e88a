/*
 * Lists the names of borcalacak in a one-column grid and hands the chosen one back as text. The
 * constructor fills the grid, showEvent moves the focus to it, and choose stores the row's text
 * before it closes the dialog, so the caller reads chosen() after acceptance.
 */
#include "shell/borcalacak_dialog.h"

#include <QTableView>
#include "db/query.h"

#include "shell/grid_helpers.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

// CustomizeWindowHint with the title hint alone leaves the window without a close button, in
// keeping with the empty reject().
Tborcalacak::Tborcalacak(db::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("borcalacak"));
    setWindowTitle(QStringLiteral("Türü"));
    model_ = new db::QueryModel(this);
    model_->setQuery(db.exec(QStringLiteral("SELECT ADI FROM borcalacak ORDER BY ADI"), {},
                             db::Database::Results::Scrollable));
    model_->setHeaderData(0, Qt::Horizontal, QStringLiteral("Türü"));
    grid_ = readOnlyGrid(model_, QStringLiteral("DBGrid1"));
    chooseOnEnterOrDoubleClick(grid_, [this] { choose(); });
    ui::Column{grid_}.attachTo(this);
    resize(180, 140);
}

// Exceptions are caught here because Qt does not support letting them leave an event handler.
void Tborcalacak::showEvent(QShowEvent* event) try {
    QDialog::showEvent(event);
    focusGrid(grid_);
} catch (...) {
    ui::tellCurrentException();
}

void Tborcalacak::choose() {
    const QModelIndex current = grid_->currentIndex();
    chosen_ = current.isValid() ? model_->index(current.row(), 0).data().toString() : QString();
    accept();
}

}  // namespace zitra::shell
