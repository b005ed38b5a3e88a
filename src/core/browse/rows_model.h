#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "browse/browse_declaration.h"

class QWidget;

namespace zitra::browse {

// The listed rows under the declared columns, numbers through their display masks, rows styled by the
// declaration (bold, coloured). Qt::EditRole gives the value behind a cell and the horizontal header each
// column's mask, so an export keeps numbers as numbers. A result is read page by page: first what the grid
// shows, the next pages as the grid scrolls down to them, and the rest at once when something needs every
// row.
// A window that keeps the declarations of its grids' models as members hides itself first, from its own
// destructor: the widget base hides a shown window only after the members are gone, and a grid hidden then
// still asks its model for the declared columns.
void hideWhileMembersLive(QWidget* window);

class RowsModel : public QAbstractTableModel {
  public:
    // `count` rows of the result from `offset` on; count 0: every row from there.
    using PageSource = std::function<std::vector<QVariantMap>(int offset, int count)>;

    static constexpr int kFirstPage = 100;
    static constexpr int kNextPage = 200;

    explicit RowsModel(const BrowseDeclaration& list, QObject* parent = nullptr);

    // Replaces the listed rows with a result read whole.
    void setRows(std::vector<QVariantMap> rows);
    // Replaces the listed rows with the first page of a new result.
    void setSource(PageSource source);
    // Replaces the listed rows with the last page of a new result: `fromEnd` gives `count` rows counted back
    // from `offset` rows before the result's end, last first (count 0: every row before there). The rows
    // before come page by page through fetchEarlier(), all at once through fetchAll().
    void setSourceFromEnd(PageSource fromEnd);
    bool canFetchEarlier() const { return !completeBefore_; }
    // Puts the page before the first listed row in front of it; gives how many rows came.
    int fetchEarlier();
    // The rows read so far.
    const std::vector<QVariantMap>& rows() const { return rows_; }
    bool complete() const { return complete_; }
    // Reads pages until the row is read or the result ends.
    void fetchThrough(int row);
    void fetchAll();
    // One listed row as now stored.
    void replaceRow(int row, QVariantMap values);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void append(std::vector<QVariantMap> page, int asked);
    int prepend(std::vector<QVariantMap> lastFirst, int asked);

    const BrowseDeclaration& list_;
    PageSource source_;
    PageSource fromEnd_;
    std::vector<QVariantMap> rows_;
    bool complete_ = true;
    bool completeBefore_ = true;
};

}  // namespace zitra::browse
