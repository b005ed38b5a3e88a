#pragma once

#include <QString>
#include <stdexcept>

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

// Reads `server.ini`; a missing file gives empty settings, missing keys their empty values (whether that is
// usable is for connectionSettingsProblem to say).
ServerSettings readServerSettings(const QString& path);
ServerSettings serverSettingsFromIni(const IniFile& ini);
// Rewrites the known keys, keeping every other key and section of the file; owner-readable only.
void writeServerSettings(const QString& path, const ServerSettings& settings);

// The program folder's settings file.
QString serverSettingsPath();

// Why the settings file at `path`, read as `settings`, gives no connection: the file is missing, `Host_IP` or
// `username` is empty, or `serverport` is not a port number (an empty one included). The sentence names the
// file and the key, for the user; empty when the connection can be tried. Every program asks this before it
// connects or offers a login.
QString connectionSettingsProblem(const QString& path, const ServerSettings& settings);

// Thrown where settings that cannot give a connection are used anyway; the text is the problem above.
class SettingsError : public std::runtime_error {
  public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The connection the settings describe. Throws SettingsError, naming `fileName` and the key, when
// connectionSettingsProblem finds the keys unusable.
db::ConnectionSettings connectionSettings(const ServerSettings& settings,
                                          const QString& fileName = QLatin1String(kServerSettingsFile));

}  // namespace zitra::settings
