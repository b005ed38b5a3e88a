#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

namespace zitra::weighbridge {

// The gate's plates, vehicle kinds and names are kept in capitals by Turkish rules as they are typed.
void keepUpperCase(QLineEdit* edit);

// A stored value as the gate's windows show it: dates, times and numbers in the Turkish profile, empty for
// nothing stored.
QString gateText(const QVariant& value);

// A number typed into a gate field in the Turkish profile: 0 for an empty field, nothing for text that is no
// number.
std::optional<double> typedGateNumber(const QLineEdit* edit);

}  // namespace zitra::weighbridge
