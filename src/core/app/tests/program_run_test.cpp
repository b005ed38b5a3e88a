/*
 * Tests ProgramRun and the connection functions, partly against a real server and partly with
 * settings that must fail before one is contacted. Tests that change ZITRA_HOME call
 * restoreProgramHome() afterwards so that later tests do not see the temporary folder.
 * ScriptedPrompter records what would have been shown, which lets the tests count the messages and
 * check their kind and text.
 */
#include "app/program_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "testing/program_home.h"
#include "testing/scripted_prompter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

namespace app = zitra::app;
namespace settings = zitra::settings;
namespace db = zitra::db;

namespace {

// Gives valid settings for the test server; the failure tests spoil one field of a copy, so the
// cause of the failure is known.
settings::ServerSettings privateServerSettings() {
    const auto c = zitra::testing::privateServer();
    settings::ServerSettings s;
    s.Host_IP = c.host;
    s.serverport = QString::number(c.port);
    s.username = c.user;
    s.password = c.password;
    s.databasename = zitra::testing::testDatabaseName();
    return s;
}

TEST(ProgramRun, connectsWithTheSettingsFilesServerAndDatabase) {
    zitra::testing::testDatabase();
    auto db = app::openConnection(privateServerSettings(), QStringLiteral("settings"));
    EXPECT_EQ(db->databaseName(), zitra::testing::testDatabaseName());
}

TEST(ProgramRun, aServerThatRefusesTheLoginIsReportedWithItsOwnText) {
    QTemporaryDir home;
    settings::ServerSettings s = privateServerSettings();
    s.password = QStringLiteral("not-the-password");
    settings::writeServerSettings(home.filePath(QStringLiteral("server.ini")), s);
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // A failed EXPECT_THROW does not leave the test, so the restore below still runs.
    EXPECT_THROW(app::openConnection(settings::readServerSettings(settings::serverSettingsPath()),
                                     QStringLiteral("refused")),
                 db::DbError);
    zitra::testing::restoreProgramHome();
}

}  // namespace

namespace {

TEST(ProgramRun, pickListsRegisteredForTheRunAnswerThroughTheContext) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    zitra::app::ProgramRun run;
    // The settings path was fixed during construction, so the environment can be put back before
    // the run is used.
    zitra::testing::restoreProgramHome();
    run.context().forms().registerPicker("Tborcalacak", [](zitra::session::FormContext&) {
        return std::optional<QVariantMap>(QVariantMap{{"ADI", "BORC"}});
    });
    // The call goes from the launcher to the context's form registry and back to the lambda above,
    // which shows that the constructor linked the two.
    const auto row = run.context().pickers().pick("Tborcalacak", {});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value("ADI").toString(), "BORC");
}

}  // namespace

namespace {

TEST(ProgramRun, qtsOwnDialogsSpeakTurkish) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    {
        // The translator belongs to the run and is removed with it, so both checks must stay
        // inside this block. They also need a running application object, without which nothing is
        // installed.
        zitra::app::ProgramRun run;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
        // Only asks that the text differs from the English, leaving the exact Turkish wording to
        // Qt's translation.
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
    }
    zitra::testing::restoreProgramHome();
}

TEST(ProgramRun, settingsThatGiveNoConnectionAreToldByFileAndKeyAndNothingIsTried) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("server.ini"));
    // Each case names itself for the failure output, says whether the file exists, and gives the
    // port text and a word the message must contain. The missing file case has a valid port, so
    // the file alone is at fault; "33o6" holds a letter o.
    struct Case {
        const char* what;
        bool writeFile;
        const char* port;
        const char* expected;
    } cases[] = {
        {"missing file", false, "3306", "bulunamadı"},
        {"port not a number", true, "33o6", "serverport"},
        {"empty port", true, "", "serverport"},
    };
    for (const Case& c : cases) {
        // All cases share one path, so a file left by an earlier case must not be found by the
        // next.
        QFile::remove(path);
        settings::ServerSettings s = privateServerSettings();
        s.serverport = QString::fromLatin1(c.port);
        if (c.writeFile)
            settings::writeServerSettings(path, s);
        zitra::testing::ScriptedPrompter prompter;
        EXPECT_EQ(app::connectWithSettings(prompter, path, s, QStringLiteral("bad-settings")), nullptr)
            << c.what;
        // Stops the test when the count is wrong, because first() below needs a message to exist.
        ASSERT_EQ(prompter.messages().size(), 1) << c.what;
        EXPECT_EQ(prompter.messages().first().kind, zitra::session::MessageKind::Error);
        EXPECT_TRUE(prompter.messages().first().text.contains(QString::fromUtf8(c.expected)))
            << prompter.messages().first().text.toStdString();
        EXPECT_TRUE(prompter.messages().first().text.contains(path))
            << prompter.messages().first().text.toStdString();
    }
}

TEST(ProgramRun, aReachableServerWithGoodSettingsConnectsSilently) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("server.ini"));
    // The file must exist even though the settings are passed in directly: connectWithSettings()
    // checks the path too, as the missing file case above shows.
    settings::writeServerSettings(path, privateServerSettings());
    zitra::testing::ScriptedPrompter prompter;
    auto db = app::connectWithSettings(prompter, path, privateServerSettings(), QStringLiteral("good"));
    ASSERT_NE(db, nullptr);
    // Success is silent; the caller learns of it only through the non-null result.
    EXPECT_TRUE(prompter.messages().isEmpty());
}

}  // namespace
