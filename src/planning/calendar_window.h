#pragma once

#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kCalendarClass = "Tmaliyettakvimi";
inline constexpr const char* kCalendarPickerClass = "Tmaliyettakvimilistesi";

// The cost calendars of the company and period: code, name, both dates and ONAY of the chosen row.
code_forms::PickListDefinition calendarPickList();

// The calendar editor and the calendar list by their class names. The editor's request may be a
// QVariantMap with the code ("KODU") the cost-centre window typed: it is put into the code box.
void registerCalendarWindows(session::FormRegistry& registry);

}  // namespace zitra::planning
