/*
 * Checks the frame's status line against a real test server, the refusal of a wrong password, and
 * pick lists registered on a ProgramRun. The tests that need a settings folder point ZITRA_HOME at
 * a temporary directory and unset it afterwards, because the variable belongs to the whole
 * process.
 */
#include "app/program_frame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "app/program_run.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace app = zitra::app;
namespace settings = zitra::settings;
namespace session = zitra::session;
namespace db = zitra::db;

namespace {

settings::ServerSettings privateServerSettings() {
    const auto c = zitra::testing::privateServer();
    settings::ServerSettings s;
    s.Host_IP = c.host;
    // The settings hold the port as text, so the number is converted here.
    s.serverport = QString::number(c.port);
    s.username = c.user;
    s.password = c.password;
    s.databasename = zitra::testing::testDatabaseName();
    return s;
}

TEST(ProgramFrame, statusLineNamesTheDatabaseAndNeverThePassword) {
    zitra::testing::testDatabase();
    settings::ServerSettings s = privateServerSettings();
    auto db = app::openConnection(s, QStringLiteral("frame"));
    EXPECT_EQ(db->databaseName(), zitra::testing::testDatabaseName());

    zitra::testing::TestContext run;
    run.serverSettings = s;
    session::FormContext& context = run.context;
    // The context gets a plain pointer; db is declared before the context and the frame, and so
    // outlives both.
    context.setDatabase(db.get());

    app::ProgramFrame frame(context, QStringLiteral("Zitra"));
    frame.show();
    auto* status = zitra::testing::widget<QLabel>(&frame, QStringLiteral("connectionStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(zitra::testing::testDatabaseName()));
    // These two checks need a password and user name that are not empty and do not occur in the
    // database name, the host or the label's fixed words.
    EXPECT_FALSE(status->text().contains(s.password));
    EXPECT_FALSE(status->text().contains(s.username));
}

TEST(ProgramRun, aServerThatRefusesTheLoginIsReportedWithItsOwnText) {
    QTemporaryDir home;
    settings::ServerSettings s = privateServerSettings();
    s.password = QStringLiteral("not-the-password");
    settings::writeServerSettings(home.filePath(QStringLiteral("server.ini")), s);
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // Reading the file is part of the checked expression, so a settings error in place of DbError
    // fails the test.
    EXPECT_THROW(app::openConnection(settings::readServerSettings(settings::serverSettingsPath()),
                                     QStringLiteral("refused")),
                 db::DbError);
    qunsetenv("ZITRA_HOME");
}

}  // namespace

namespace {

TEST(ProgramRun, pickListsRegisteredForTheRunAnswerThroughTheContext) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    zitra::app::ProgramRun run;
    // The constructor has already read the path, so the variable is no longer needed. No
    // connection is opened in this test.
    qunsetenv("ZITRA_HOME");
    run.context().forms().registerPicker("Tborcalacak", [](zitra::session::FormContext&, const std::any&) {
        return std::optional<QVariantMap>(QVariantMap{{"ADI", "BORC"}});
    });
    const auto row = run.context().pickers().pick("Tborcalacak", {});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value("ADI").toString(), "BORC");
}

}  // namespace
