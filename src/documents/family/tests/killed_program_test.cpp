// A program killed while it holds a new document: the row it wrote at opening stays behind until the next
// opening of the type removes it, and not before the server has let the dead program's lock go.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include "documents/family/document_editor.h"
#include "documents/family/reservations.h"
#include "documents_test_support.h"
#include "testing/batch_members.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

const char* const kChildDatabase = "ZITRA_TEST_CHILD_DATABASE";

bool headerExists(double number) {
    return !testDatabase()
                .scalar(QStringLiteral("SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND FISNO = ?"),
                        {company(), number})
                .isNull();
}

}  // namespace

// Run by the test below as a program of its own: opens a new invoice on the parent's database, says so, and
// waits to be killed.
TEST(KilledProgramChild, holdsANewInvoiceUntilKilled) {
    const QString database = qEnvironmentVariable(kChildDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "only run as the child program";
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = database;
    zitra::db::Database db(settings, QStringLiteral("child-program"));
    DocumentEditor editor(db, salesProfile(), login());
    editor.slipNew();
    printf("reserved %.0f\n", editor.header().num("FISNO"));
    fflush(stdout);
    QThread::sleep(120);
}

TEST(KilledProgram, leavesARowTheNextOpeningRemoves) {
    clearDocuments();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildDatabase, zitra::testing::testDatabaseName());
    child.setProcessEnvironment(env);
    child.start(zitra::testing::programPath(), {QStringLiteral("--gtest_filter=KilledProgramChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("reserved") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("reserved 1")) << said.toStdString();
    EXPECT_TRUE(headerExists(1));

    // While the child lives its row is held: opening here takes the next number and leaves the row.
    {
        DocumentEditor here(testDatabase(), salesProfile(), login());
        here.slipNew();
        EXPECT_DOUBLE_EQ(here.header().num("FISNO"), 2);
        EXPECT_TRUE(headerExists(1));
        here.close();
    }

    child.kill();
    child.waitForFinished();
    EXPECT_TRUE(headerExists(1)) << "a killed program deletes nothing itself";
    // The server lets the lock go once it notices the connection gone.
    const QString lock = zitra::db::HeldRows::lockName(testDatabase().databaseName(),
                                                       QStringLiteral("stkfis"), {company(), 20, 1});
    for (int i = 0; i < 250 && testDatabase().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QThread::msleep(20);
    DocumentEditor next(testDatabase(), salesProfile(), login());
    next.slipNew();
    EXPECT_DOUBLE_EQ(next.header().num("FISNO"), 1) << "the dead program's row was not removed";
    EXPECT_EQ(headerRows(20), 1);
    next.close();
    EXPECT_EQ(headerRows(20), 0);
}
