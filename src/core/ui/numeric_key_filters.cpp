/*
 * Parents both filters to the field, so the returned pointer is valid only as long as the field
 * lives.
 */
#include "ui/numeric_key_filters.h"

#include <QWidget>

#include "ui/numeric_key_down_filter.h"
#include "ui/numeric_key_press_filter.h"

namespace zitra::ui {

NumericKeyDownFilter* installNumericKeyFilters(QWidget* field) {
    field->installEventFilter(new NumericKeyPressFilter(field));
    auto* keys = new NumericKeyDownFilter(field);
    field->installEventFilter(keys);
    return keys;
}

}  // namespace zitra::ui
