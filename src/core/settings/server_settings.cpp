#include "settings/server_settings.h"

#include "settings/ini_file.h"
#include "settings/program_folder.h"

namespace zitra::settings {

namespace {

// One table of the fields, so reading and writing cannot drift apart.
template <typename Visitor>
void forEachField(ServerSettings& s, Visitor&& visit) {
    visit("databasename", s.databasename);
    visit("username", s.username);
    visit("password", s.password);
    visit("Host_IP", s.Host_IP);
    visit("serverport", s.serverport);
    visit("LANG", s.LANG);
    visit("DATAYOLU", s.DATAYOLU);
    visit("ARSIVYOLU", s.ARSIVYOLU);
    visit("KASACARIKODU", s.KASACARIKODU);
    visit("KASASTOK", s.KASASTOK);
    visit("sqlserver", s.sqlserver);
    visit("POSKON", s.POSKON);
    visit("POSKONGENEL", s.POSKONGENEL);
    visit("PERKONFIYATGOR", s.PERKONFIYATGOR);
    visit("DEPOKODU", s.DEPOKODU);
}

struct Reader {
    const IniFile& ini;
    void operator()(const char* key, QString& field) const {
        field = ini.value(QLatin1String(kServerSection), QLatin1String(key));
    }
    void operator()(const char* key, int& field) const {
        field = ini.value(QLatin1String(kServerSection), QLatin1String(key)).trimmed().toInt();
    }
};

struct Writer {
    IniFile& ini;
    void operator()(const char* key, const QString& field) const {
        ini.setValue(QLatin1String(kServerSection), QLatin1String(key), field);
    }
    void operator()(const char* key, int field) const {
        ini.setValue(QLatin1String(kServerSection), QLatin1String(key), QString::number(field));
    }
};

}  // namespace

ServerSettings readServerSettings(const QString& path) {
    return serverSettingsFromIni(IniFile::load(path));
}

ServerSettings serverSettingsFromIni(const IniFile& ini) {
    ServerSettings settings;
    forEachField(settings, Reader{ini});
    return settings;
}

void writeServerSettings(const QString& path, const ServerSettings& settings) {
    IniFile ini = IniFile::load(path);
    ServerSettings copy = settings;
    forEachField(copy, Writer{ini});
    ini.save(path);
}

QString serverSettingsPath() {
    return resolveInProgramFolder(QLatin1String(kServerSettingsFile));
}

db::ConnectionSettings connectionSettings(const ServerSettings& settings) {
    db::ConnectionSettings c;
    c.host = settings.Host_IP.trimmed();
    bool ok = false;
    const int port = settings.serverport.trimmed().toInt(&ok);
    c.port = ok && port > 0 && port < 65536 ? port : 3306;
    c.user = settings.username;
    c.password = settings.password;
    c.database = settings.databasename.trimmed();
    c.connectTimeoutSeconds = 30;
    return c;
}

}  // namespace zitra::settings
