#pragma once

#include <QString>

namespace zitra::weighing {

inline constexpr const char* kApprovalListClass = "Tkantaronaymenu";
inline constexpr const char* kPricingListClass = "Tfiyatonay";
inline constexpr const char* kIntakeTableClass = "Tgenelgiris_tablosu";
inline constexpr const char* kExitTableClass = "Tgenelgiris_tablosucikislar";
inline constexpr const char* kMaterialIntakesClass = "Tkantarstokgiris";

// The slip grids' display masks: weights and counts, prices and amounts.
inline const QString kSlipWeightMask = QStringLiteral("###,##0");
inline const QString kSlipFigureMask = QStringLiteral("###,##0.###0");

}  // namespace zitra::weighing
