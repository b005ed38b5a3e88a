/*
 * Reads a cell by row and field position, giving an invalid QVariant when either is out of range.
 */
#include "report_form/rows_dataset.h"

namespace zitra::report_form {

QVariant RowsDataset::value(int row, int field) const {
    if (row < 0 || row >= rowCount() || field < 0 || field >= fields_.size())
        return {};
    return rows_[row].value(fields_[field]);
}

}  // namespace zitra::report_form
