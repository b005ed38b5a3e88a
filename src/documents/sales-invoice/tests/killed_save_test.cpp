// A program killed in the middle of a save: the server rolls the save back whole.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "testing/batch_members.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

const char* const kChildDatabase = "ZITRA_TEST_KILLED_SAVE_DATABASE";

QStringList snapshot(zitra::db::Database& db) {
    QStringList out;
    for (const char* table : {"stkfis", "stkdet", "stok", "carihareket", "log"}) {
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)))) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' + it.value().toString();
            out << QString::fromLatin1(table) + u':' + cells.join(u'|');
        }
    }
    out.sort();
    return out;
}

}  // namespace

// Run by the test below as a program of its own: saves an invoice and stops for good just before the stock
// card is moved, with the lines, the ledger row and the header written.
TEST(KilledSaveChild, stopsBetweenTwoStatementsOfASave) {
    const QString database = qEnvironmentVariable(kChildDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "only run as the child program";
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = database;
    zitra::db::Database db(settings, QStringLiteral("killed-save-child"));
    DocumentEditor editor(db, salesInvoiceProfile(), login());
    editor.slipNew();
    editor.accountEnter(100);
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", QStringLiteral("K2"));
    line.set("BIRIMI", QStringLiteral("KG"));
    line.set("MIKTAR", 4.0);
    line.set("FIYATI", 10.0);
    line.set("TUTAR", 40.0);
    line.set("KDVSIZISKDUSTUTAR", 40.0);
    line.set("TOPLAMSATIRTUTARI", 40.0);
    editor.mirrorLineSync(row);
    // The card moves last, after the lines, the ledger row, the header and the audit rows: the program stops
    // before the card's statement, with every other write of the save done and nothing committed.
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        if (!sql.startsWith(QLatin1String("UPDATE")) || !sql.contains(QLatin1String("STRAIGHT_JOIN `stok`")))
            return;
        printf("paused\n");
        fflush(stdout);
        QThread::sleep(120);
    });
    zitra::testing::ScriptedPrompter prompter;
    slipSave(editor, {prompter, QDateTime::currentDateTime(), [](const QString&) { return false; }});
}

TEST(KilledSave, leavesEveryTableAsItWas) {
    clearDocuments();
    zitra::testing::clearTables({"log"});
    insertCard("K2", "LİMON", {{"BIRIM", "KG"}});
    insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildDatabase, zitra::testing::testDatabaseName());
    child.setProcessEnvironment(env);
    child.start(zitra::testing::programPath(), {QStringLiteral("--gtest_filter=KilledSaveChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("paused") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("paused")) << said.toStdString() << child.readAllStandardError().toStdString();
    // What others see while the save is half done: the header the child reserved at opening, nothing else.
    const QStringList before = snapshot(testDatabase());
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT COALESCE(CIKMIK, 0) FROM stok")).toDouble(),
                     0);

    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(30000));
    // The header's lock is free again only once the server has rolled the dead program's save back.
    testDatabase().exec(QStringLiteral("SELECT FISNO FROM stkfis FOR UPDATE"));
    EXPECT_EQ(snapshot(testDatabase()), before);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 0);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT COALESCE(CIKMIK, 0) FROM stok")).toDouble(),
                     0);
}
