#pragma once

#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kOverheadCardClass = "Tgenelgiderkarti";
inline constexpr const char* kOverheadPickerClass = "Tgenelgiderlistesi";

// The overhead cards of the company and period: code, name and the eight accounts of the chosen row.
code_forms::PickListDefinition overheadPickList();

// The card editor and its pick list by their class names. The editor's request may be a QVariantMap with
// the code ("KODU") the cost-centre window typed: it is put into the code box.
void registerOverheadCardWindows(session::FormRegistry& registry);

}  // namespace zitra::planning
