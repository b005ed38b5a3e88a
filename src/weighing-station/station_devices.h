#pragma once

#include <QString>
#include <functional>

#include "serial/serial_line.h"
#include "session/form_context.h"
#include "weighing-station/scale_settings.h"

namespace zitra::station {

// The outside devices of a run: the scale's serial line and where its settings are kept. A run uses the
// real ones; a test puts a fake line and a temporary settings file in their place for its context.
struct StationDevices {
    std::function<serial::SerialLine*()> makeLine;
    QString settingsPath;  // server.ini with the [PORT] and [COMPORTS] sections
    // How often the weighing window reads the scale (its timer is named "scaleTick"); a test that ticks it by
    // hand sets a tick longer than its run.
    int scaleTickMilliseconds = kWeighingInterval;
};

StationDevices devices(const session::FormContext& context);
void setDevices(const session::FormContext& context, const StationDevices& devices);
void clearDevices(const session::FormContext& context);

}  // namespace zitra::station
