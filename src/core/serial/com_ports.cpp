/*
 * Finds the device for a COM name, with a mapping in the settings file winning over the built-in
 * numbering. The one-argument form loads that file on every call, so a changed mapping counts from
 * the next lookup.
 */
#include "serial/com_ports.h"

#include <QRegularExpression>

#include "settings/ini_file.h"
#include "settings/server_settings.h"

namespace zitra::serial {

QString deviceForComName(const QString& comName, const settings::IniFile& ini) {
    const QString mapped = ini.value(QLatin1String(kComPortsSection), comName).trimmed();
    if (!mapped.isEmpty())
        return mapped;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(comName.trimmed());
    // "com3" gives /dev/ttyS2. The pattern takes no leading zero, so "COM0" and "COM01" come back
    // unchanged as device names.
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return comName;
}

QString deviceForComName(const QString& comName) {
    return deviceForComName(comName, settings::IniFile::load(settings::serverSettingsPath()));
}

}  // namespace zitra::serial
