#include "browse/date_range.h"

#include <QDateEdit>

namespace zitra::browse {

std::pair<QDateEdit*, QDateEdit*> dateRangeEdits(const QDate& today, QDate (*first)(const QDate& today)) {
    auto* from = new QDateEdit;
    from->setObjectName(QStringLiteral("DateTimePicker1"));
    auto* to = new QDateEdit;
    to->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit* date : {from, to}) {
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
    }
    from->setDate(first ? first(today) : today);
    to->setDate(today);
    return {from, to};
}

}  // namespace zitra::browse
