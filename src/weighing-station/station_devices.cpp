/*
 * Keeps a process-wide table of devices keyed by the address of the form context; a context
 * without an entry gets a real Qt serial line and the regular settings path.
 */
#include "weighing-station/station_devices.h"

#include <QHash>

#include "weighing-station/scale_settings.h"

namespace zitra::station {

namespace {

QHash<const session::FormContext*, StationDevices>& registered() {
    static QHash<const session::FormContext*, StationDevices> map;
    return map;
}

}  // namespace

StationDevices devices(const session::FormContext& context) {
    const auto it = registered().constFind(&context);
    if (it != registered().constEnd())
        return *it;
    return {[] { return static_cast<serial::SerialLine*>(new serial::QtSerialLine); }, scaleSettingsPath()};
}

void setDevices(const session::FormContext& context, const StationDevices& devices) {
    registered().insert(&context, devices);
}

void clearDevices(const session::FormContext& context) {
    // The key is a bare address: an entry left behind would be found by a later context made at
    // the same address.
    registered().remove(&context);
}

}  // namespace zitra::station
