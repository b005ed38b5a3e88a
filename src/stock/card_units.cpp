/*
 * Turns a card's five unit columns into three name-and-factor pairs and converts a line's quantity
 * with the factor of the first pair whose name matches.
 */
#include "stock/card_units.h"

#include <algorithm>

namespace zitra::stock {

CardUnits cardUnitsOf(const QVariantMap& cardRow) {
    return cardUnitsOf(cardRow.value(QStringLiteral("BIRIM")).toString(),
                       cardRow.value(QStringLiteral("2BIRIM")).toString(),
                       cardRow.value(QStringLiteral("2BIRIMMIKTAR")).toDouble(),
                       cardRow.value(QStringLiteral("3BIRIM")).toString(),
                       cardRow.value(QStringLiteral("3BIRIMMIKTAR")).toDouble());
}

CardUnits cardUnitsOf(const QString& main, const QString& second, double secondFactor, const QString& third,
                      double thirdFactor) {
    return {CardUnit{main, 1.0}, CardUnit{second, second.isEmpty() ? 0.0 : secondFactor},
            CardUnit{third, third.isEmpty() ? 0.0 : thirdFactor}};
}

std::optional<double> inMainUnits(const CardUnits& units, const QString& lineUnit, double quantity) {
    // The order main, second, third decides between equal names. With a second unit of factor 12,
    // a quantity of 3 gives 36; an empty line unit matches the first nameless unit, giving 0 for
    // the second or third.
    const auto unit = std::find_if(units.begin(), units.end(),
                                   [&lineUnit](const CardUnit& u) { return u.name == lineUnit; });
    if (unit == units.end())
        return std::nullopt;
    return quantity * unit->factor;
}

}  // namespace zitra::stock
