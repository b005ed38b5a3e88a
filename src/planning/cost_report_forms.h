#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kOverheadCardReportClass = "Tgenelgiderkartraporu";
inline constexpr const char* kCostCentreReportClass = "Tmaliyetyerleriraporu";
inline constexpr const char* kCostAnalysisReportClass = "Tmaliyetanalizraporu";
// The cost centres offered by F11 in the cost-centre analysis.
inline constexpr const char* kCostCentrePickerClass = "Tmaliyetyerisecimi";

// The three overhead-costing report windows and the cost-centre pick list.
void registerCostReportForms(session::FormRegistry& registry);

}  // namespace zitra::planning
