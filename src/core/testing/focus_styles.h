#pragma once

#include <QStringList>

class QWidget;

namespace zitra::testing {

// What is wrong with how the window's fields mark the focus: each field (line edits, lists, date and number
// boxes, memos) is given the focus and loses it again, as a window that is left and entered again gives and
// takes it, and must keep its style object and its style sheet throughout. A field whose style is replaced
// while in use lets whatever opens from it (a drop-down list, a calendar) be laid out by a style freed under
// it. One line a fault; empty when nothing is.
QStringList focusStyleFaults(QWidget* window);

}  // namespace zitra::testing
