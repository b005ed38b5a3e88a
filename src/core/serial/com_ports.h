#pragma once

#include <QString>

namespace zitra::settings {
class IniFile;
}

namespace zitra::serial {

inline constexpr const char* kComPortsSection = "COMPORTS";

// The device a COM name stands for: the key of that name in the settings file's [COMPORTS]
// ("COM1=/dev/ttyUSB0"), else /dev/ttyS(n-1) for "COMn". Any other name is taken as a device already.
QString deviceForComName(const QString& comName, const settings::IniFile& ini);
// The same, read from the program folder's settings file.
QString deviceForComName(const QString& comName);

}  // namespace zitra::serial
