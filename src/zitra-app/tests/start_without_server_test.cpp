// Each of the eight programs started as a clerk starts it while its database server cannot be reached: the
// settings file points at a relay whose server is stopped (the relay takes the connection and closes it, as a
// forwarder or a cluster's proxy does), so the server is not stopped for the tests beside this one. The user
// of the start (testing/start_walk_agent.cpp, loaded into the program) answers every box and closes what the
// program leaves open; each program says the server cannot be reached and nothing else, opens what its start
// opens without a server, and ends on its own or when its window is closed, without a crash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "testing/dropping_relay.h"
#include "testing/test_database.h"

namespace {

struct ProgramStart {
    const char* program;
    // Whether its start connects: the backup program connects only for a database job, the settings editor
    // only when asked to.
    bool connects;
    // The name of the window it opens, and whether that opens maximised; none: it ends once the box is
    // answered, before any window.
    const char* window;
    bool maximised;
    int exitCode;
    // The action that ends it, where closing its window leaves it running.
    const char* exitAction = "";
};

void PrintTo(const ProgramStart& start, std::ostream* out) {
    *out << start.program;
}

// What each program's start opens without a server, as its own start gives it: the main program and the
// station show their main window and, as no one can log in, end; the administration ends before its window;
// the weighbridge, the year-end and the repair programs open their window without a connection; the backup
// program and the settings editor try none.
const ProgramStart kPrograms[] = {
    {"Zitra", true, "anaform", true, 0},
    {"Zadarar", true, "", false, 1},
    {"DorvantekKantar", true, "Tanaform", false, 0},
    {"Dorva_Rizuv", true, "Tanamenu", true, 0},
    {"DorvaDevir", true, "TForm1", false, 0},
    {"DorvaBakim", true, "TForm1", false, 0},
    {"DorvaBackup", false, "TForm1", false, 0, "ProgramiKapat"},
    {"DorvaSunucu", false, "Tserverbaglanti", false, 0},
};

class StartWithoutServer : public ::testing::TestWithParam<ProgramStart> {};

TEST_P(StartWithoutServer, saysTheServerCannotBeReachedOpensAsItsStartGivesAndEnds) {
    const ProgramStart& start = GetParam();
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QString program = build.filePath(QStringLiteral("bin/") + QString::fromLatin1(start.program));
    const QString agent = build.filePath(QStringLiteral("lib/libzcore_testing_start_agent.so"));
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    ASSERT_TRUE(QFile::exists(agent)) << agent.toStdString();

    zitra::testing::DroppingRelay relay(zitra::testing::portNobodyListensOn());
    const auto reached = relay.through(zitra::testing::privateServer());
    QTemporaryDir home;
    QFile ini(home.filePath(QStringLiteral("server.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ini.write(
        QStringLiteral("[server]\ndatabasename=%1\nusername=%2\npassword=%3\nHost_IP=%4\nserverport=%5\n")
            .arg(zitra::testing::testDatabaseName(), reached.user, reached.password, reached.host)
            .arg(reached.port)
            .toUtf8());
    ini.close();
    const QString log = home.filePath(QStringLiteral("walk.log"));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZITRA_HOME"), home.path());
    // What a program keeps of its own (a lock of its single copy, an autostart entry) stays in the test's
    // folder.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("LD_PRELOAD"), agent);
    environment.insert(QStringLiteral("ZITRA_START_WALK_LOG"), log);
    environment.insert(QStringLiteral("ZITRA_START_WALK_EXIT"), QString::fromLatin1(start.exitAction));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted());
    const bool ended = run.waitForFinished(60000);
    if (!ended)
        run.kill(), run.waitForFinished();
    const QString output = QString::fromUtf8(run.readAll());
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << output.toStdString();
    const QStringList lines = QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const std::string seen = (lines.join(u'\n') + QStringLiteral("\n--\n") + output).toStdString();

    EXPECT_TRUE(ended) << seen;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << seen;
    EXPECT_EQ(run.exitCode(), start.exitCode) << seen;
    const QStringList boxes = lines.filter(QRegularExpression(QStringLiteral("^(box|dialog) ")));
    if (start.connects) {
        ASSERT_EQ(boxes.size(), 1) << seen;
        EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("box Veritabanı sunucusuna bağlanılamadı")))
            << seen;
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << seen;
    }
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("kaydedilmedi"))) << seen;
    // "window <class>|<name>|<title>|<maximised or nothing>"
    const QStringList windows = lines.filter(QRegularExpression(QStringLiteral("^window ")));
    if (*start.window == '\0') {
        EXPECT_TRUE(windows.isEmpty()) << seen;
    } else {
        ASSERT_EQ(windows.size(), 1) << seen;
        const QStringList parts = windows.front().split(u'|');
        ASSERT_EQ(parts.size(), 4) << seen;
        EXPECT_EQ(parts[1], QString::fromLatin1(start.window)) << seen;
        EXPECT_EQ(parts[3] == QStringLiteral("maximised"), start.maximised) << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(EightPrograms, StartWithoutServer, ::testing::ValuesIn(kPrograms));

}  // namespace
