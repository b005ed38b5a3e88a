/*
 * Adapts the shared port settings window to the station by filling a store of callbacks that read
 * and write the ini file, translate port names and open the line. The store is built anew each
 * time the window is created, from the devices of the context passed in.
 */
#include "weighing-station/scale_settings_window.h"

#include "serial/com_ports.h"
#include "serial_window/port_settings_window.h"
#include "settings/ini_file.h"
#include "weighing-station/scale_settings.h"
#include "weighing-station/station_devices.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

namespace {

constexpr int kStoredPorts = 8;

serial::PortSettingsStore stationStore(const session::FormContext& context) {
    const StationDevices station = devices(context);
    serial::PortSettingsStore store;
    // The path is captured by value because `station` is gone when the window calls back.
    store.read = [path = station.settingsPath] { return readScaleSettings(path); };
    store.write = [path = station.settingsPath](const serial::PortRow& row) {
        writeScaleSettings(path, row);
        return true;
    };
    for (int n = 1; n <= 9; ++n) store.ports << QStringLiteral("COM%1").arg(n);
    store.storedPorts = kStoredPorts;
    store.portValue = [](int index) { return QStringLiteral("COM%1").arg(index + 1); };
    // Reverses `portValue`: "COM3" gives index 2, and index 2 gives "COM3". A name outside COM1 to
    // COM8 gives -1.
    store.portIndex = [](const QString& stored) {
        for (int n = 1; n <= kStoredPorts; ++n)
            if (stored == QStringLiteral("COM%1").arg(n))
                return n - 1;
        return -1;
    };
    store.line = 3;
    store.intervalMs = 2400;
    store.makeLine = station.makeLine;
    store.device = [path = station.settingsPath](const QString& comName) {
        return serial::deviceForComName(comName, settings::IniFile::load(path));
    };
    return store;
}

}  // namespace

void registerScaleSettingsWindow(session::FormContext& context) {
    context.forms().registerForm(QString::fromLatin1(forms::kPortSettings), [](session::FormContext& ctx) {
        return serial::createPortSettingsWindow(ctx, stationStore(ctx));
    });
}

}  // namespace zitra::station
