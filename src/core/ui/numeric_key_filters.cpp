#include "ui/numeric_key_filters.h"

#include <QWidget>

#include "ui/numeric_key_down_filter.h"
#include "ui/numeric_key_press_filter.h"

namespace zitra::ui {

void installNumericKeyFilters(QWidget* field) {
    field->installEventFilter(new NumericKeyPressFilter(field));
    field->installEventFilter(new NumericKeyDownFilter(field));
}

}  // namespace zitra::ui
