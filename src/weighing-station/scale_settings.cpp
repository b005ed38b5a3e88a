/*
 * Moves the scale's line settings between the [PORT] section of the ini file and a `PortRow`, and
 * turns such a row into settings for opening the serial line. Reading and writing use the same
 * keys, so a key changed on one side must change on the other.
 */
#include "weighing-station/scale_settings.h"

#include "format/number_text.h"
#include "settings/ini_file.h"
#include "settings/program_folder.h"
#include "settings/server_settings.h"

namespace zitra::station {

namespace {

const QString kSection = QStringLiteral("PORT");

// Missing or unreadable numbers become 0, so a damaged file still gives a complete row.
double number(const settings::IniFile& ini, const char* key) {
    return format::parseNumber(ini.value(kSection, QString::fromLatin1(key)).trimmed()).value_or(0);
}

}  // namespace

QString scaleSettingsPath() {
    return settings::resolveInProgramFolder(QString::fromLatin1(settings::kServerSettingsFile));
}

serial::PortRow readScaleSettings(const QString& iniPath) {
    const settings::IniFile ini = settings::IniFile::load(iniPath);
    serial::PortRow row;
    row.PORT = ini.value(kSection, QStringLiteral("PORT")).trimmed();
    row.BAUDRATE = ini.value(kSection, QStringLiteral("BAUDRATE")).trimmed();
    row.DATABITS = ini.value(kSection, QStringLiteral("DATABITS")).trimmed();
    row.STOPBITS = ini.value(kSection, QStringLiteral("STOPBITS")).trimmed();
    row.PARITY = ini.value(kSection, QStringLiteral("PARITY")).trimmed();
    row.FLOWCONTROL = ini.value(kSection, QStringLiteral("FLOWCONTROL")).trimmed();
    row.DATABOYU = number(ini, "DATABOYU");
    row.DATABASLANGIC = number(ini, "DATABASLANGIC");
    row.ALINACAKBILGI = number(ini, "ALINACAKBILGI");
    return row;
}

void writeScaleSettings(const QString& iniPath, const serial::PortRow& row) {
    // The file also holds the server settings, so it is loaded first and only the [PORT] keys are
    // replaced before saving.
    settings::IniFile ini = settings::IniFile::load(iniPath);
    ini.setValue(kSection, QStringLiteral("PORT"), row.PORT);
    ini.setValue(kSection, QStringLiteral("BAUDRATE"), row.BAUDRATE);
    ini.setValue(kSection, QStringLiteral("DATABITS"), row.DATABITS);
    ini.setValue(kSection, QStringLiteral("STOPBITS"), row.STOPBITS);
    ini.setValue(kSection, QStringLiteral("PARITY"), row.PARITY);
    ini.setValue(kSection, QStringLiteral("FLOWCONTROL"), row.FLOWCONTROL);
    ini.setValue(kSection, QStringLiteral("DATABOYU"), format::formatGeneral(row.DATABOYU));
    ini.setValue(kSection, QStringLiteral("DATABASLANGIC"), format::formatGeneral(row.DATABASLANGIC));
    ini.setValue(kSection, QStringLiteral("ALINACAKBILGI"), format::formatGeneral(row.ALINACAKBILGI));
    ini.save(iniPath);
}

serial::SerialSettings scaleSerialSettings(const serial::PortRow& row) {
    serial::PortRow others = row;
    // The port name is withheld from the shared conversion and set by the loop below, which
    // accepts COM1 to COM8 alone. "COM3" matches at n = 3; "COM9" or an empty name matches nothing
    // and leaves the default port.
    others.PORT.clear();
    serial::SerialSettings settings = serial::ApplyPortSettings(others);
    // The scale's line has no flow control unless one is stored.
    if (row.FLOWCONTROL.isEmpty())
        settings.flowControl = QSerialPort::NoFlowControl;
    for (int n = 1; n <= 8; ++n)
        if (row.PORT == QStringLiteral("COM%1").arg(n))
            settings.comName = row.PORT;
    return settings;
}

}  // namespace zitra::station
