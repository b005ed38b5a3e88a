/*
 * Turns a value into the text a list shows: its stored type decides first, then the mask, then
 * whether it holds a number, and what is left shows as its own string.
 */
#include "browse/column_text.h"

#include <QDateTime>

#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/number_text.h"

namespace zitra::browse {

QString displayText(const QVariant& value, const QString& mask) {
    // A NULL of a numeric column comes from the driver as a typed null, which would read as 0.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return format::formatDate(value.toDate());
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            return format::formatDate(moment.date()) + QLatin1Char(' ') + format::formatTime(moment.time());
        }
        case QMetaType::QTime:
            return format::formatTime(value.toTime());
        default:
            break;
    }
    if (!mask.isEmpty())
        return format::formatMask(value.toDouble(), mask);
    if (format::holdsNumber(value))
        return format::formatGeneral(value.toDouble());
    return value.toString();
}

QString columnText(const BrowseColumn& column, const QVariant& value) {
    return displayText(value, column.mask);
}

}  // namespace zitra::browse
