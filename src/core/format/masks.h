#pragma once

#include <QString>

// The display masks (format/display_mask.h) the windows and lists share.
namespace zitra::format {

// Money: thousands grouped, two decimals, the second one only when it is not zero.
inline const QString kAmountMask = QStringLiteral("###,##0.#0");
// Money with both decimals always shown (the orchard slips and their reports).
inline const QString kFixedAmountMask = QStringLiteral("###,##0.00");
// Unit prices: up to three decimals, at least one.
inline const QString kPriceMask = QStringLiteral("###,##0.##0");
// Whole numbers, rounded, without grouping ("##0") and grouped by thousands ("###,##0").
inline const QString kWholeMask = QStringLiteral("##0");
inline const QString kGroupedWholeMask = QStringLiteral("###,##0");

}  // namespace zitra::format
