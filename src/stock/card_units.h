#pragma once

#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

namespace zitra::stock {

struct CardUnit {
    QString name;
    double factor = 0;  // main units in one of this unit
};

// A stock card's three units: the main unit (factor 1), the second and the third with their factors; a unit
// without a name has factor 0.
using CardUnits = std::array<CardUnit, 3>;

// The units from a card row read with BIRIM, 2BIRIM, 2BIRIMMIKTAR, 3BIRIM and 3BIRIMMIKTAR.
CardUnits cardUnitsOf(const QVariantMap& cardRow);
// The same from the five columns' values, in that order (a read of many cards takes them by position).
CardUnits cardUnitsOf(const QString& main, const QString& second, double secondFactor, const QString& third,
                      double thirdFactor);

// The stock reports' unit rule: a line's quantity in the card's main unit, by the first card unit whose
// name equals the line's unit; none when the line's unit is none of the card's.
std::optional<double> inMainUnits(const CardUnits& units, const QString& lineUnit, double quantity);

}  // namespace zitra::stock
