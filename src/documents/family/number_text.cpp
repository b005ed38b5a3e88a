#include "documents/family/number_text.h"

#include <QDate>
#include <cmath>

#include "format/date_text.h"

namespace zitra::documents {

QString numberText(double value) {
    // Document numbers, account codes and most quantities are whole: written as the integer they are, which
    // is what fifteen significant digits give for any below 10^15, without the general conversion.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString numberText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QDate)
        return format::formatDate(value.toDate());
    return numberText(value.toDouble());
}

}  // namespace zitra::documents
