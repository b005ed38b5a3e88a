#include "browse/date_range.h"

#include "session/date_refusal.h"
#include "ui/date_box.h"

namespace zitra::browse {

std::pair<ui::DateBox*, ui::DateBox*> dateRangeEdits(const QDate& today, QDate (*first)(const QDate& today),
                                                     session::Prompter& prompter) {
    auto* from = new ui::DateBox(first ? first(today) : today);
    from->setObjectName(QStringLiteral("DateTimePicker1"));
    auto* to = new ui::DateBox(today);
    to->setObjectName(QStringLiteral("DateTimePicker2"));
    session::tellRefusedDates(prompter, {from, to});
    return {from, to};
}

}  // namespace zitra::browse
