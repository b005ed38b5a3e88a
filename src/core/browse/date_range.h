#pragma once

#include <QDate>
#include <utility>

namespace zitra::ui {
class DateBox;
}
namespace zitra::session {
class Prompter;
}

namespace zitra::browse {

// The two date boxes of a dated list ("DateTimePicker1" from, "DateTimePicker2" to, with a calendar): from
// `first`, or today when the list gives no first date, to today. A text that is no date is told through
// `prompter`.
std::pair<ui::DateBox*, ui::DateBox*> dateRangeEdits(const QDate& today, QDate (*first)(const QDate& today),
                                                     session::Prompter& prompter);

}  // namespace zitra::browse
