#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>
#include <vector>

#include "browse/row_editor.h"

namespace zitra::browse {

// A grid column over rows held in memory: what the cell takes (row_editor.h), its caption and the display
// mask of a number ("###,##0.##0"; empty: the number as typed).
struct MemoryColumn {
    EditColumn edit;
    QString caption;
    QString mask;
};

// Rows a window keeps in memory (a document's lines, cards typed before they are saved) under declared
// columns; a typed cell goes into its row at once. The rows belong to the window; after changing them
// outside the grid it calls reset() or rowChanged().
class MemoryRowsModel : public QAbstractTableModel {
  public:
    MemoryRowsModel(std::vector<QVariantMap>& rows, QList<MemoryColumn> columns, QObject* parent = nullptr);

    const QList<MemoryColumn>& columns() const { return columns_; }
    QList<EditColumn> editColumns() const;
    int column(const QString& field) const;

    void reset();
    void setReadOnly(bool readOnly);
    void appendRow(const QVariantMap& row);
    void removeRow(int row);
    void rowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<QVariantMap>& rows_;
    QList<MemoryColumn> columns_;
    bool readOnly_ = false;
};

}  // namespace zitra::browse
