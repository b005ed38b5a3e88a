#include "shell/grid_helpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlError>
#include <QTableView>

#include "db/db_error.h"

namespace zitra::shell {

namespace {

[[noreturn]] void throwQueryError(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    const QString text = error.databaseText().trimmed();
    throw db::DbError(text.isEmpty() ? error.text().trimmed() : text, error.nativeErrorCode(), sql);
}

class EnterFilter : public QObject {
  public:
    EnterFilter(QObject* parent, std::function<void()> choose)
        : QObject(parent), choose_(std::move(choose)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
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

QSqlQuery scrollableQuery(db::Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery query(db.handle());
    if (!query.prepare(sql))
        throwQueryError(query, sql);
    for (const QVariant& value : params) query.addBindValue(value);
    if (!query.exec())
        throwQueryError(query, sql);
    return query;
}

QTableView* readOnlyGrid(QAbstractItemModel* model, const QString& objectName) {
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void chooseOnEnterOrDoubleClick(QTableView* grid, std::function<void()> choose) {
    grid->installEventFilter(new EnterFilter(grid, choose));
    QObject::connect(grid, &QTableView::doubleClicked, grid, [choose](const QModelIndex&) { choose(); });
}

void focusGrid(QTableView* grid) {
    if (grid->model()->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus(Qt::OtherFocusReason);
}

}  // namespace zitra::shell
