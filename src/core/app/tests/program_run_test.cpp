#include "app/program_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "testing/test_context.h"
#include "testing/test_database.h"

namespace app = zitra::app;
namespace settings = zitra::settings;
namespace db = zitra::db;

namespace {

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
    qunsetenv("ZITRA_HOME");
    run.context().forms().registerPicker("Tborcalacak", [](zitra::session::FormContext&, const std::any&) {
        return std::optional<QVariantMap>(QVariantMap{{"ADI", "BORC"}});
    });
    const auto row = run.context().pickers().pick("Tborcalacak", {});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value("ADI").toString(), "BORC");
}

}  // namespace
