#pragma once

#include "serial/port_settings.h"

namespace zitra::station {

// The station's scale settings live beside the program, in the section [PORT] of `server.ini`, under the
// names of the weighbridge's `port` columns. The port is kept as its name ("COM1" to "COM8").
serial::PortRow readScaleSettings(const QString& iniPath);
void writeScaleSettings(const QString& iniPath, const serial::PortRow& row);
QString scaleSettingsPath();

// The serial settings a scale window opens its line with: the stored choices, each out-of-list value left at
// the line's default (COM1, 9600 baud, 8 data bits, 1 stop bit, no parity, no flow control).
serial::SerialSettings scaleSerialSettings(const serial::PortRow& row);

// The lines of the scale's text the windows cut the weight from: the packed-fruit weighing reads the second
// line each second, the settings test the third every 2.4 seconds.
inline constexpr int kWeighingLine = 2;
inline constexpr int kWeighingInterval = 1000;

}  // namespace zitra::station
