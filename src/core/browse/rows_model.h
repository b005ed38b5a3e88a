#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "browse/browse_declaration.h"

namespace zitra::browse {

// The listed rows under the declared columns, numbers through their display masks, rows styled by the
// declaration (bold, coloured). Qt::EditRole gives the value behind a cell and the horizontal header each
// column's mask, so an export keeps numbers as numbers.
class RowsModel : public QAbstractTableModel {
  public:
    explicit RowsModel(const BrowseDeclaration& list, QObject* parent = nullptr);

    void setRows(std::vector<QVariantMap> rows);
    const std::vector<QVariantMap>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const BrowseDeclaration& list_;
    std::vector<QVariantMap> rows_;
};

}  // namespace zitra::browse
