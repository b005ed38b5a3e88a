#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::settings {

class IniFile;

// The local connection settings, one field per column of the settings table `server`, kept in the program
// folder's `server.ini`, section [server], under the same key names.
struct ServerSettings {
    QString databasename;
    QString username;
    QString password;  // handed to the connection only; never shown, logged or echoed
    QString Host_IP;
    QString serverport;
    int LANG = 0;
    QString DATAYOLU;
    QString ARSIVYOLU;
    int KASACARIKODU = 0;
    QString KASASTOK;
    QString sqlserver;
    QString POSKON;
    QString POSKONGENEL;
    QString PERKONFIYATGOR;
    int DEPOKODU = 0;
};

inline constexpr const char* kServerSettingsFile = "server.ini";
inline constexpr const char* kServerSection = "server";

// Reads `server.ini`; a missing file gives empty settings, missing keys their empty values.
ServerSettings readServerSettings(const QString& path);
ServerSettings serverSettingsFromIni(const IniFile& ini);
// Rewrites the known keys, keeping every other key and section of the file; owner-readable only.
void writeServerSettings(const QString& path, const ServerSettings& settings);

// The program folder's settings file.
QString serverSettingsPath();

// The connection the settings describe (port 3306 when `serverport` holds no number).
db::ConnectionSettings connectionSettings(const ServerSettings& settings);

}  // namespace zitra::settings
