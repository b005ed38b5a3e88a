#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kQualityDefinitionReportClass = "Tkalitetestlisteleri";
inline constexpr const char* kProductionResultReportClass = "Tkalitekontroltestsonuclarilistesi";
inline constexpr const char* kPurchaseResultReportClass = "Tsatinalamakalitekontroltestsonuclarilistesi";
inline constexpr const char* kTestPickerClass = "Ttestlistesi";

// The three quality report windows and the definition pick list "Test Listesi".
void registerQualityReportForms(session::FormRegistry& registry);

}  // namespace zitra::planning
