#pragma once

class QWidget;

namespace zitra::ui {

// The field takes no more than `maxLength` characters (a line edit, the edit of an editable box, or a
// multi-line text, which drops what goes past the limit where it was typed or pasted). A narrower limit the
// field already has stays; 0 or less sets none.
void limitTextLength(QWidget* field, int maxLength);

}  // namespace zitra::ui
