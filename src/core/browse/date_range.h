#pragma once

#include <QDate>
#include <utility>

class QDateEdit;

namespace zitra::browse {

// The two date boxes of a dated list ("DateTimePicker1" from, "DateTimePicker2" to, dd.MM.yyyy with a
// calendar): from `first`, or today when the list gives no first date, to today.
std::pair<QDateEdit*, QDateEdit*> dateRangeEdits(const QDate& today, QDate (*first)(const QDate& today));

}  // namespace zitra::browse
