#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVariantMap>
#include <functional>
#include <vector>

class QTableView;
class QWidget;

namespace zitra::accounts {

struct GridColumn {
    const char* field;
    const char* caption;
    bool amount = false;  // shown with the amount mask "###,##0.#0", right-aligned
    bool hidden = false;
};

// Rows the account views hold in memory, shown read-only by the lists' display rule (browse::displayText),
// amounts with the mask. With `markColours` a row's ISARET tints it: ordinary movements and
// collections are tinted, item lines keep the grid's own colours.
class ListingModel : public QAbstractTableModel {
  public:
    ListingModel(std::vector<GridColumn> columns, bool markColours, QObject* parent);

    void setRows(std::vector<QVariantMap> rows);
    const std::vector<QVariantMap>& rows() const { return rows_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    // A window's own tint of a row (black text on it), in place of the marks' colours; an invalid colour
    // leaves the row as the grid draws it.
    void setRowTint(std::function<QColor(const QVariantMap& row)> tint) { tint_ = std::move(tint); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<GridColumn> columns_;
    bool markColours_ = false;
    std::function<QColor(const QVariantMap& row)> tint_;
    std::vector<QVariantMap> rows_;
};

// A read-only whole-row grid over the model, its hidden columns hidden.
QTableView* makeListingGrid(const QString& name, ListingModel* model, QWidget* parent);

}  // namespace zitra::accounts
