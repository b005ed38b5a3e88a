/*
 * Reads report values as numbers or as text, for comparing and for printing. numberOf decides
 * whether a value counts as a number; compareValues and maskedText ask it first and fall back to
 * displayText when it does not.
 */
#include "report/value_text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/number_text.h"

namespace zitra::report {

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toDouble();
        // Text counts as a number too. The plain reading comes first and takes "12.5" as 12.5;
        // "1.250,50" fails there because of its comma and goes on to the parser for displayed
        // numbers.
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString().trimmed();
            bool ok = false;
            const double plain = text.toDouble(&ok);
            if (ok)
                return plain;
            return format::parseDisplayedNumber(text);
        }
        // Dates, times and booleans end here and are handled as text by the callers.
        default:
            return std::nullopt;
    }
}

QString displayText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return format::formatGeneral(value.toDouble());
        case QMetaType::QDate:
            return format::formatDate(value.toDate());
        case QMetaType::QTime:
            return format::formatTime(value.toTime());
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            // A moment at exactly midnight is shown as a date alone.
            if (moment.time() == QTime(0, 0))
                return format::formatDate(moment.date());
            return format::formatDate(moment.date()) + QLatin1Char(' ') + format::formatTime(moment.time());
        }
        default:
            return value.toString();
    }
}

// Compares as numbers only if both sides are numbers: "10" comes after "9", but before "9a", where
// the texts decide. A null has empty text, so it comes before any value with text, and two nulls
// are equal.
int compareValues(const QVariant& left, const QVariant& right) {
    const auto a = numberOf(left);
    const auto b = numberOf(right);
    if (a && b)
        return *a < *b ? -1 : (*a > *b ? 1 : 0);
    const int order = displayText(left).compare(displayText(right));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The mask applies to numbers only, numeric text included. A null gives an empty text, not a
// masked zero.
QString maskedText(const QVariant& value, const QString& mask) {
    if (const auto number = numberOf(value))
        return format::formatMask(*number, mask);
    return displayText(value);
}

}  // namespace zitra::report
