#include "settings/server_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/ini_file.h"

using namespace zitra::settings;

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(ServerSettings, roundTripKeepsUnknownKeysAndSections) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "; written by hand\n[server]\ndatabasename=zit2025\nEXTRA=kept value\r\nHost_IP=10.0.0.5\n"
            "[PORT]\nPORTNO=COM3\n");
    }
    ServerSettings s = readServerSettings(path);
    EXPECT_EQ(s.databasename, "zit2025");
    EXPECT_EQ(s.Host_IP, "10.0.0.5");
    s.databasename = "zit2026";
    s.password = "p=ss;word";
    s.KASACARIKODU = 120;
    s.sqlserver = "Provider=SQLOLEDB;Data Source=kasa";
    writeServerSettings(path, s);

    const QString text = readAll(path);
    EXPECT_TRUE(text.startsWith("; written by hand\n"));
    EXPECT_TRUE(text.contains("EXTRA=kept value"));
    EXPECT_TRUE(text.contains("[PORT]\nPORTNO=COM3"));
    const ServerSettings back = readServerSettings(path);
    EXPECT_EQ(back.databasename, "zit2026");
    EXPECT_EQ(back.password, "p=ss;word");
    EXPECT_EQ(back.KASACARIKODU, 120);
    EXPECT_EQ(back.sqlserver, s.sqlserver);
    EXPECT_EQ(back.Host_IP, "10.0.0.5");
}

TEST(ServerSettings, fileIsOwnerReadableOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    ServerSettings s;
    s.password = "secret";
    writeServerSettings(path, s);
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
}

TEST(ServerSettings, missingFileGivesEmptySettingsAndDefaultPort) {
    QTemporaryDir dir;
    const ServerSettings s = readServerSettings(dir.filePath("none.ini"));
    EXPECT_TRUE(s.databasename.isEmpty());
    const auto c = connectionSettings(s);
    EXPECT_EQ(c.port, 3306);
    EXPECT_EQ(c.connectTimeoutSeconds, 30);
}

TEST(ServerSettings, keysAreFoundWithoutRegardToCaseAndKeepTheirSpelling) {
    IniFile ini = IniFile::fromText("[SERVER]\nHOST_IP=a\n");
    EXPECT_EQ(ini.value("server", "Host_IP"), "a");
    ini.setValue("server", "Host_IP", "b");
    EXPECT_EQ(ini.lines().at(1), "HOST_IP=b");
}

TEST(ServerSettings, portIsTakenFromDigitsOnly) {
    struct Case {
        const char* text;
        int port;
    } cases[] = {{"3307", 3307}, {" 3308 ", 3308}, {"", 3306}, {"abc", 3306}, {"70000", 3306}, {"-1", 3306}};
    for (const auto& c : cases) {
        ServerSettings s;
        s.serverport = c.text;
        EXPECT_EQ(connectionSettings(s).port, c.port) << c.text;
    }
}

}  // namespace
