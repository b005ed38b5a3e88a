#pragma once

class QWidget;

namespace zitra::ui {

class NumericKeyDownFilter;

// Gives a numeric field both keyboard filters, owned by the field. The key rule must see a key press before
// the character rule (which would swallow the Ctrl+V character before the paste), and Qt asks the filter
// installed last first, hence this one place that installs them. Returns the key rule, whose pasteRefused a
// window connects to its message.
NumericKeyDownFilter* installNumericKeyFilters(QWidget* field);

}  // namespace zitra::ui
