#pragma once

#include <QSortFilterProxyModel>
#include <functional>

class QLineEdit;
class QTableView;

namespace zitra::browse {

// The user's filter over a read-only list: only rows whose shown cells hold every typed word, in any column
// and letter case (name_search.h's folding), stay in the grid. The window keeps reading its own model; the
// grid's rows map to it through sourceRow().
class GridFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setTyped(const QString& typed);
    // Runs `changed` whenever the rows shown change (a new result, a change of the filter), for footers that
    // count or sum what the user sees.
    void whenShownRowsChange(QObject* context, std::function<void()> changed);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QStringList words_;
};

// Puts a filter between the grid and its model, driven by what is typed into `edit` (object name "filtre"
// when it has none). Returns the filter (owned by the grid).
GridFilter* installGridFilter(QTableView* grid, QLineEdit* edit);

// The row of the grid's own model the current row shows, or -1 when there is none.
int currentSourceRow(const QTableView* grid);
// The rows of the model the grid shows now, in the grid's order.
QList<int> shownSourceRows(const QTableView* grid);

}  // namespace zitra::browse
