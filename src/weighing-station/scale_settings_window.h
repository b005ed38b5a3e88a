#pragma once

#include "session/form_context.h"

namespace zitra::station {

// "Port Ayaları": the shared port settings window over the station's [PORT] section, testing the third line
// every 2.4 seconds.
void registerScaleSettingsWindow(session::FormContext& context);

}  // namespace zitra::station
