#pragma once

#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "report/dataset.h"

namespace zitra::report_form {

// A list's rows (one map per row) under the field names its template reads, in the declared order; a
// field a row does not hold reads empty.
class RowsDataset : public report::ReportDataset {
  public:
    RowsDataset(QStringList fields, std::vector<QVariantMap> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(int row, int field) const override;

  private:
    QStringList fields_;
    std::vector<QVariantMap> rows_;
};

}  // namespace zitra::report_form
