#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>
#include <vector>

#include "code_forms/code_definition.h"

namespace zitra::code_forms {

// Read-only rows of a code table for a grid: one column per declared column, shown by the lists' display rule
// (browse::displayText).
class RowsModel : public QAbstractTableModel {
  public:
    RowsModel(QList<GridColumn> columns, QObject* parent);

    void setRows(std::vector<QVariantMap> rows);
    const QVariantMap& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<GridColumn> columns_;
    std::vector<QVariantMap> rows_;
};

// A code as its field shows it: 12, not 12.0.
QString codeText(const QVariant& value);

}  // namespace zitra::code_forms
