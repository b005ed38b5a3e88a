#pragma once

#include <QString>

namespace zitra::stock_reports {

// What a numeric code range's upper box shows until the user types a bound of their own: higher than every
// group, supplier and warehouse code.
inline const QString kHighestNumber = QStringLiteral("999999999");
// What an item code range's upper box shows until the user types one: thirteen "ş", above every code.
inline const QString kHighestItemCode = QString(13, QChar(0x015F));

}  // namespace zitra::stock_reports
