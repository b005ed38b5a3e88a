#pragma once

#include <QString>

namespace zitra::stock_reports {

// What a numeric code range's upper box shows until the user types a bound of their own: higher than every
// group, supplier and warehouse code.
inline const QString kHighestNumber = QStringLiteral("999999999");

}  // namespace zitra::stock_reports
