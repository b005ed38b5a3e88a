#pragma once

#include <QDialog>

#include "db/database.h"

class QTableView;

namespace zitra::shell {

// `borcalacak`: the debit/credit side picker of the slips' line grids. A side must be chosen: Esc does
// nothing, and Enter or a double-click chooses the current row (an empty text when the table is empty).
class Tborcalacak : public QDialog {
  public:
    explicit Tborcalacak(db::Database& db, QWidget* parent = nullptr);

    QString chosen() const { return chosen_; }
    QTableView* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override {}

  private:
    void choose();

    db::QueryModel* model_;
    QTableView* grid_;
    QString chosen_;
};

}  // namespace zitra::shell
