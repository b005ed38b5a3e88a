/*
 * Makes the from and to boxes of a date range over one prompter; with a null `first` both boxes
 * start on today.
 */
#include "browse/date_range.h"

#include "session/date_refusal.h"
#include "ui/date_box.h"

namespace zitra::browse {

std::pair<ui::DateBox*, ui::DateBox*> dateRangeEdits(const QDate& today, QDate (*first)(const QDate& today),
                                                     session::Prompter& prompter) {
    return {session::dateBox(prompter, QStringLiteral("DateTimePicker1"), first ? first(today) : today),
            session::dateBox(prompter, QStringLiteral("DateTimePicker2"), today)};
}

}  // namespace zitra::browse
