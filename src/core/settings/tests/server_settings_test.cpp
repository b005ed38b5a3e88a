/*
 * Takes settings through real files in temporary folders: written, read back, judged and turned
 * into connections. The failing saves and the spelling of keys are tested on IniFile directly, the
 * rest through the settings functions. usable() gives settings that pass the check, so that a case
 * can spoil a single key and know what caused the refusal.
 */
#include "settings/server_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/whole_file.h"
#include "settings/connection_section.h"
#include "settings/ini_file.h"

using namespace zitra::settings;

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, since the fatal form can only be used in a function
// returning void.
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
        // Holds what a rewrite could lose: a leading comment, an unknown key, a foreign section,
        // and one CRLF among plain newlines.
        f.write(
            "; written by hand\n[server]\ndatabasename=zit2025\nEXTRA=kept value\r\nHost_IP=10.0.0.5\n"
            "[PORT]\nPORTNO=COM3\n");
    }
    ServerSettings s = readServerSettings(path);
    EXPECT_EQ(s.databasename, "zit2025");
    EXPECT_EQ(s.Host_IP, "10.0.0.5");
    s.databasename = "zit2026";
    // The value starts after the first '=' only, and ';' marks a comment only at the start of a
    // line, so both characters must come back.
    s.password = "p=ss;word";
    // Like the password, this key is not in the file yet, so the save has to insert a line instead
    // of replacing one.
    s.KASACARIKODU = 120;
    s.sqlserver = "Provider=SQLOLEDB;Data Source=kasa";
    writeServerSettings(path, s);

    const QString text = readAll(path);
    EXPECT_TRUE(text.startsWith("; written by hand\n"));
    EXPECT_TRUE(text.contains("EXTRA=kept value"));
    EXPECT_TRUE(text.contains("[PORT]\nPORTNO=COM3"));
    // The inserted keys are found again only if they were put above the [PORT] line; below it they
    // would belong to that section.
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
    // Masks out what the owner may do and expects nothing to remain. Qt reports the owner and the
    // current user as separate flags, so both pairs are masked.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
}

TEST(ServerSettings, aSettingsFileTheDiskDoesNotTakeWholeStaysAsItWasAndTheSaveThrows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Server.ini");
    zitra::settings::IniFile before = zitra::settings::IniFile::fromText("[Sunucu]\nHOST=eski\n");
    before.save(path);
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Taken as bytes from the disk, so the comparisons below do not depend on how IniFile reads
    // the text.
    const QByteArray old = stored.readAll();
    stored.close();
    zitra::settings::IniFile changed = before;
    changed.setValue("Sunucu", "HOST", "yeni");
    using zitra::files::WriteFault;
    // Whichever way the write fails, save must throw and the stored bytes must equal the old ones.
    for (const WriteFault fault :
         {WriteFault{WriteFault::Kind::SilentCut, 5}, WriteFault{WriteFault::Kind::FailingFlush, 0},
          WriteFault{WriteFault::Kind::FailingRename, 0}}) {
        zitra::files::setWriteFaultForTests(fault);
        EXPECT_THROW(changed.save(path), std::runtime_error);
        // The fault is set outside the IniFile object, so it is cleared right after the save to
        // keep it from later writes.
        zitra::files::setWriteFaultForTests({});
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), old);
        stored.close();
        // The one file is the settings file itself; a temporary file left behind, even a hidden
        // one, would make it two.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(ServerSettings, aMissingFileIsNamedAndGivesNoConnection) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    // Reading a missing file does not throw but gives empty settings; the absence is reported by
    // the separate question below.
    const ServerSettings s = readServerSettings(path);
    EXPECT_TRUE(s.databasename.isEmpty());
    const QString problem = connectionSettingsProblem(path, s);
    EXPECT_TRUE(problem.contains("bulunamadı")) << problem.toStdString();
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
}

// Passes every check of the connection keys. The password stays empty, which is not counted as a
// problem.
ServerSettings usable() {
    ServerSettings s;
    s.Host_IP = "10.0.0.5";
    s.username = "zitra";
    s.serverport = "3307";
    s.databasename = "zit2026";
    return s;
}

TEST(ServerSettings, anEmptyHostOrUserOrAPortThatIsNoNumberIsNamedByFileAndKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    // The file must exist, because its absence is reported before any key is looked at. Its
    // contents play no part afterwards, as each case hands its settings over directly.
    writeServerSettings(path, usable());
    // One spoiled or unusual value per case. " 3308 " must be trimmed to 3308 and 65535 is the
    // highest port taken, while "-1" and "70000" are numbers but out of range, and "33o6" has a
    // letter in it.
    struct Case {
        const char* key;
        const char* value;
        const char* problemKey;  // nullptr: usable
        int port;
    } cases[] = {
        {"serverport", "3307", nullptr, 3307},    {"serverport", " 3308 ", nullptr, 3308},
        {"serverport", "65535", nullptr, 65535},  {"serverport", "", "serverport", 0},
        {"serverport", "abc", "serverport", 0},   {"serverport", "33o6", "serverport", 0},
        {"serverport", "70000", "serverport", 0}, {"serverport", "0", "serverport", 0},
        {"serverport", "-1", "serverport", 0},    {"Host_IP", "", "Host_IP", 0},
        {"Host_IP", "   ", "Host_IP", 0},         {"username", "", "username", 0},
    };
    for (const Case& c : cases) {
        ServerSettings s = usable();
        // Any key other than these two falls through to username, so a case for a new key needs a
        // branch of its own.
        if (QLatin1String(c.key) == QLatin1String("serverport"))
            s.serverport = c.value;
        else if (QLatin1String(c.key) == QLatin1String("Host_IP"))
            s.Host_IP = c.value;
        else
            s.username = c.value;
        const QString problem = connectionSettingsProblem(path, s);
        if (!c.problemKey) {
            EXPECT_TRUE(problem.isEmpty()) << c.value << ": " << problem.toStdString();
            EXPECT_EQ(connectionSettings(s).port, c.port) << c.value;
            continue;
        }
        EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.problemKey))) << problem.toStdString();
        // The message and the exception rest on the same check, so settings refused by one must be
        // refused by the other.
        EXPECT_THROW(connectionSettings(s), SettingsError) << c.key << "=" << c.value;
    }
}

TEST(ServerSettings, theConnectionTakesTheFilesValues) {
    const auto c = connectionSettings(usable());
    EXPECT_EQ(c.host, "10.0.0.5");
    EXPECT_EQ(c.port, 3307);
    EXPECT_EQ(c.user, "zitra");
    EXPECT_EQ(c.database, "zit2026");
    EXPECT_EQ(c.connectTimeoutSeconds, 30);
    // A statement sent into a link gone silent holds the window no longer than the connection's time-out.
    EXPECT_EQ(c.readTimeoutSeconds, 30);
}

TEST(ServerSettings, anotherSectionWithTheSameKeysIsASecondConnectionOfItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[server]\nHost_IP=10.0.0.5\nusername=zitra\nserverport=3306\ndatabasename=zit2026\n"
            "[import]\nHost_IP=10.0.0.9\nusername=aktar\npassword=gizli\nserverport=3310\n"
            "databasename=kaynak\n");
    }
    const ServerSettings main = readServerSettings(path);
    const ServerSettings source = readConnectionSection(path, "import");
    EXPECT_EQ(main.Host_IP, "10.0.0.5");
    // The file name and section given here would only appear in an error's text; the values come
    // from `source`.
    const auto c = connectionSectionSettings(source, "server.ini", "import");
    EXPECT_EQ(c.host, "10.0.0.9");
    EXPECT_EQ(c.port, 3310);
    EXPECT_EQ(c.user, "aktar");
    EXPECT_EQ(c.password, "gizli");
    EXPECT_EQ(c.database, "kaynak");

    // A problem names the section it was found in, and never the password.
    ServerSettings broken = source;
    // The copy still holds the password, so its absence from the message below means something.
    broken.serverport = "x";
    const QString problem = connectionSectionProblem(path, broken, "import");
    EXPECT_TRUE(problem.contains("[import]")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("serverport")) << problem.toStdString();
    EXPECT_FALSE(problem.contains("gizli"));
    // A section that is not in the file reads as empty settings, without an exception.
    EXPECT_TRUE(readConnectionSection(path, "yok").Host_IP.isEmpty());
}

TEST(ServerSettings, keysAreFoundWithoutRegardToCaseAndKeepTheirSpelling) {
    IniFile ini = IniFile::fromText("[SERVER]\nHOST_IP=a\n");
    EXPECT_EQ(ini.value("server", "Host_IP"), "a");
    ini.setValue("server", "Host_IP", "b");
    EXPECT_EQ(ini.lines().at(1), "HOST_IP=b");
}

}  // namespace
