#include "stock/card_units.h"

#include <algorithm>

namespace zitra::stock {

CardUnits cardUnitsOf(const QVariantMap& cardRow) {
    CardUnits units;
    units[0] = {cardRow.value(QStringLiteral("BIRIM")).toString(), 1.0};
    for (int i = 1; i < 3; ++i) {
        const QString name = cardRow.value(QStringLiteral("%1BIRIM").arg(i + 1)).toString();
        units[i] = {name, name.isEmpty()
                              ? 0.0
                              : cardRow.value(QStringLiteral("%1BIRIMMIKTAR").arg(i + 1)).toDouble()};
    }
    return units;
}

std::optional<double> inMainUnits(const CardUnits& units, const QString& lineUnit, double quantity) {
    const auto unit = std::find_if(units.begin(), units.end(),
                                   [&lineUnit](const CardUnit& u) { return u.name == lineUnit; });
    if (unit == units.end())
        return std::nullopt;
    return quantity * unit->factor;
}

}  // namespace zitra::stock
