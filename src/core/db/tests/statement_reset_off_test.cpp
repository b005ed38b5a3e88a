// The statement reset's off switch, which holds for the rest of the run: its own program, so that no other
// test runs after it with every reset asking the server.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "db/database.h"
#include "db/statement_reset.h"
#include "testing/batch_members.h"
#include "testing/test_database.h"

using zitra::db::Database;

namespace {

QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        warnings << message;
}

qlonglong serverResets(Database& db) {
    return db
        .scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                               "VARIABLE_NAME = 'COM_STMT_RESET'"))
        .toLongLong();
}

// Run in the program the next test starts with the switch set: the shortcut is off from the run's first
// statement on, and every reset asks the server.
TEST(StatementResetOff, aRunStartedWithTheSwitchOffHasEveryResetAskTheServer) {
    if (!qEnvironmentVariableIsSet(zitra::db::kResetShortcutSwitch))
        GTEST_SKIP() << "runs in the program the next test starts";
    auto db = zitra::testing::openConnection(QStringLiteral("started-off"));
    EXPECT_FALSE(zitra::db::resetShortcutOn());
    const QString byName = QStringLiteral("SELECT COUNT(*) FROM sirket WHERE SIRKOD = ?");
    db->scalar(byName, {QStringLiteral("X")});
    const qlonglong before = serverResets(*db);
    for (int round = 0; round < 3; ++round) db->scalar(byName, {QStringLiteral("X")});
    // The three runs and the counter's own read before this one.
    EXPECT_EQ(serverResets(*db) - before, 4);
}

TEST(StatementResetOff, theSwitchInTheEnvironmentAProgramStartsWithTurnsTheShortcutOffForItsRun) {
    if (qEnvironmentVariableIsSet(zitra::db::kResetShortcutSwitch))
        GTEST_SKIP() << "the program started with the switch runs the test above";
    for (const char* value : {"off", "OFF"}) {
        SCOPED_TRACE(value);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(zitra::db::kResetShortcutSwitch), QString::fromLatin1(value));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            zitra::testing::programPath(),
            {QStringLiteral(
                "--gtest_filter=StatementResetOff.aRunStartedWithTheSwitchOffHasEveryResetAskTheServer")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
        // The log says once why, naming the switch.
        EXPECT_EQ(output.count(QStringLiteral("statement reset: every reset asks the server")), 1)
            << output.toStdString();
        EXPECT_TRUE(
            output.contains(QString::fromLatin1(zitra::db::kResetShortcutSwitch) + QStringLiteral("=off")))
            << output.toStdString();
    }
}

TEST(StatementResetOff, anOffShortcutSaysSoOnceAndEveryResetAsksTheServerWithTheSameResults) {
    auto& shared = zitra::testing::testDatabase();
    shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS offprobe"));
    shared.execStatic(
        QStringLiteral("CREATE TABLE offprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY, "
                       "ADI VARCHAR(20))"));
    shared.execStatic(QStringLiteral("INSERT INTO offprobe VALUES ('A1', 'bir'), ('A2', 'iki')"));
    auto db = zitra::testing::openConnection(QStringLiteral("reset-off"));
    db->setReconnectPolicy({3, 50});
    const QString byCode = QStringLiteral("SELECT ADI FROM offprobe WHERE KODU = ?");
    const auto nameOf = [&](const char* code) {
        return db->scalar(byCode, {QString::fromLatin1(code)}).toString();
    };

    ASSERT_TRUE(zitra::db::resetShortcutOn());
    serverResets(*db);
    qlonglong before = serverResets(*db);
    EXPECT_EQ(nameOf("A1"), "bir");
    EXPECT_EQ(nameOf("A2"), "iki");
    EXPECT_EQ(serverResets(*db) - before, 0);

    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    zitra::db::turnResetShortcutOff("the first reason");
    zitra::db::turnResetShortcutOff("a second reason");
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.front().contains("the first reason")) << warnings.front().toStdString();
    EXPECT_FALSE(zitra::db::resetShortcutOn());

    before = serverResets(*db);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(nameOf("A1"), "bir");
        EXPECT_TRUE(nameOf("XX").isEmpty());
        EXPECT_EQ(nameOf("A2"), "iki");
    }
    // The nine runs and the counter's own read before this one.
    EXPECT_EQ(serverResets(*db) - before, 10);

    // A connection the server closed is still found at the reset, before a kept write is sent to run.
    const QString rename = QStringLiteral("UPDATE offprobe SET ADI = ? WHERE KODU = 'A1'");
    db->exec(rename, {QStringLiteral("bir")});
    const qlonglong id = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    shared.execStatic(QStringLiteral("KILL CONNECTION %1").arg(id));
    db->exec(rename, {QStringLiteral("yeni")});
    EXPECT_EQ(db->reconnections(), 1);
    EXPECT_EQ(nameOf("A1"), "yeni");
}

}  // namespace
