#pragma once

#include <QWidget>

#include "db/database.h"
#include "stock/item_movements.h"

class QProgressBar;
class QTableView;

namespace zitra::browse {
class RowsModel;
struct BrowseDeclaration;
}  // namespace zitra::browse

namespace zitra::stock {

// The movement grid of the card's statement page and of the movement history window: "Fiş No", "Tarih",
// "İşlem Türü"... with a progress bar in its place while the lines are read. Object name "movementGrid".
class ItemMovementsGrid : public QWidget {
  public:
    explicit ItemMovementsGrid(QWidget* parent = nullptr);
    ~ItemMovementsGrid() override;

    void list(db::Database& db, const QString& company, const QString& code, MovementList kind);
    QTableView* grid() const { return grid_; }

  private:
    std::unique_ptr<browse::BrowseDeclaration> columns_;
    QTableView* grid_ = nullptr;
    browse::RowsModel* model_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace zitra::stock
