/*
 * Moves connection settings between an INI section and ServerSettings, and decides whether they
 * can give a connection. Reading and writing both go through forEachField, and the functions for
 * [server] hand over to the ones that take a section name. keyProblem is the single check behind
 * the user's message and behind connectionSectionSettings, which throws rather than build a
 * connection from unusable keys. A missing file reads as empty settings, so only
 * connectionSectionProblem can tell that the file is absent.
 */
#include "settings/server_settings.h"

#include <QDir>
#include <QFileInfo>

#include "db/statement_waits.h"
#include "settings/connection_section.h"
#include "settings/ini_file.h"
#include "settings/program_folder.h"

namespace zitra::settings {

namespace {

// One table of the fields, so reading and writing cannot drift apart.
template <typename Visitor>
void forEachField(ServerSettings& s, Visitor&& visit) {
    // The string is the key in the file. A field of ServerSettings left out here would be neither
    // read nor written.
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

// The field's type picks the overload. The references must outlive the visit, as they do when a
// Reader is made for a single forEachField call.
struct Reader {
    const IniFile& ini;
    const QString& section;
    void operator()(const char* key, QString& field) const { field = ini.value(section, QLatin1String(key)); }
    void operator()(const char* key, int& field) const {
        // A missing key or text that is no number gives 0, as toInt() does on failure; " 120 "
        // gives 120.
        field = ini.value(section, QLatin1String(key)).trimmed().toInt();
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
    return readConnectionSection(path, QLatin1String(kServerSection));
}

ServerSettings serverSettingsFromIni(const IniFile& ini) {
    return connectionSectionFromIni(ini, QLatin1String(kServerSection));
}

ServerSettings readConnectionSection(const QString& path, const QString& section) {
    return connectionSectionFromIni(IniFile::load(path), section);
}

ServerSettings connectionSectionFromIni(const IniFile& ini, const QString& section) {
    ServerSettings settings;
    forEachField(settings, Reader{ini, section});
    return settings;
}

void writeServerSettings(const QString& path, const ServerSettings& settings) {
    // The file is loaded again before writing, because keys and comments outside the table exist
    // only there and saving without them would drop them.
    IniFile ini = IniFile::load(path);
    // forEachField takes a non-const reference, so it cannot visit the caller's settings directly.
    ServerSettings copy = settings;
    forEachField(copy, Writer{ini});
    ini.save(path);
}

QString serverSettingsPath() {
    return resolveInProgramFolder(QLatin1String(kServerSettingsFile));
}

namespace {

// Reports the first problem only, in the order host, user, port. An empty password or database
// name is not counted as one.
QString keyProblem(const QString& file, const ServerSettings& settings, const QString& section) {
    const auto key = [&file, &section](const char* name, const QString& what) {
        // One arg() call fills all the places at once, so a "%2" inside a file name is not taken
        // for a placeholder.
        return QStringLiteral("%1 dosyasının [%2] bölümündeki %3 anahtarı %4")
            .arg(file, section, QLatin1String(name), what);
    };
    if (settings.Host_IP.trimmed().isEmpty())
        return key("Host_IP", QStringLiteral("boş. Veritabanı sunucusunun adı ya da adresi yazılmalı."));
    if (settings.username.trimmed().isEmpty())
        return key("username", QStringLiteral("boş. Veritabanı kullanıcısının adı yazılmalı."));
    const QString port = settings.serverport.trimmed();
    if (port.isEmpty())
        return key("serverport", QStringLiteral("boş. Veritabanı sunucusunun port numarası yazılmalı."));
    bool ok = false;
    const int number = port.toInt(&ok);
    // toInt clears ok for text such as "33o6" and for numbers too big for an int; the range then
    // turns away 0, -1 and 70000.
    if (!ok || number < 1 || number > 65535)
        return key("serverport", QStringLiteral("bir port numarası değil (\"%1\"). 1 ile 65535 arasında bir "
                                                "sayı yazılmalı.")
                                     .arg(port));
    return {};
}

}  // namespace

QString connectionSettingsProblem(const QString& path, const ServerSettings& settings) {
    return connectionSectionProblem(path, settings, QLatin1String(kServerSection));
}

QString connectionSectionProblem(const QString& path, const ServerSettings& settings,
                                 const QString& section) {
    // A folder at this path counts as missing too. With an empty path the message falls back to
    // the default file name.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QStringLiteral("Bağlantı ayarları dosyası bulunamadı: %1")
            .arg(QDir::toNativeSeparators(path.isEmpty() ? QLatin1String(kServerSettingsFile) : path));
    return keyProblem(QDir::toNativeSeparators(path), settings, section);
}

db::ConnectionSettings connectionSettings(const ServerSettings& settings, const QString& fileName) {
    return connectionSectionSettings(settings, fileName, QLatin1String(kServerSection));
}

db::ConnectionSettings connectionSectionSettings(const ServerSettings& settings, const QString& fileName,
                                                 const QString& section) {
    // Looks at the keys alone: fileName goes into the message and the disk is not touched. Once
    // this passes, the port conversion below cannot fail.
    const QString problem = keyProblem(fileName, settings, section);
    if (!problem.isEmpty())
        throw SettingsError(problem);
    db::ConnectionSettings c;
    c.host = settings.Host_IP.trimmed();
    c.port = settings.serverport.trimmed().toInt();
    // User and password go on exactly as read, spaces included, while host, port and database name
    // are trimmed.
    c.user = settings.username;
    c.password = settings.password;
    c.database = settings.databasename.trimmed();
    c.connectTimeoutSeconds = 30;
    c.readTimeoutSeconds = db::kWindowWaitSeconds;
    return c;
}

}  // namespace zitra::settings
