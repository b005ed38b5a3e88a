#pragma once

namespace zitra::weighing {

inline constexpr const char* kApprovalListClass = "Tkantaronaymenu";
inline constexpr const char* kPricingListClass = "Tfiyatonay";
inline constexpr const char* kIntakeTableClass = "Tgenelgiris_tablosu";
inline constexpr const char* kExitTableClass = "Tgenelgiris_tablosucikislar";
inline constexpr const char* kMaterialIntakesClass = "Tkantarstokgiris";

}  // namespace zitra::weighing
