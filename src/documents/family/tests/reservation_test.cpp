/*
 * Checks how a new document gets its number and keeps it against other windows and programs.
 * Opening a window writes a header row at once and holds a named lock on its key; closing unsaved
 * deletes that row, while a saved or merely loaded one stays. A row that is neither saved nor
 * locked counts as an orphan and goes at the next opening. The tests share the tables stkfis and
 * stkdet, so each one that touches them clears them first, and a second connection plays the part
 * of another program.
 */
#include <gtest/gtest.h>

#include <QThread>

#include "db/transaction.h"
#include "documents/family/document_editor.h"
#include "documents/family/reservations.h"
#include "documents/family/slip_save.h"
#include "documents_test_support.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// Writes a header directly, without taking the lock an editor would take. `printed` goes to FATNO.
// `savedAccount` goes to FIRKODTEMP, where a value other than 0 marks the document as saved and 0
// makes it look like a window still open.
void insertHeader(double type, double number, const QDate& date, double printed, double savedAccount = 1) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FATNO, FIRKOD, FIRKODTEMP) "
                       "VALUES (?, ?, ?, ?, ?, 1, ?)"),
        {company(), type, number, date, printed, savedAccount});
}

// A header a program wrote at opening and never deleted: it died before closing its window.
void insertHeaderLeftBehind() {
    // FIRKODTEMP is not given, so the row counts as unsaved, and no lock is held for it: together
    // these let the cleanup take it.
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO) VALUES (?, 20, 1)"),
                        {company()});
}

// The query yields 1 for a row and null for none, so the test is on null and not on a value.
bool headerOfTypeExists(double type, double number) {
    return !testDatabase()
                .scalar(QStringLiteral("SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                        {company(), type, number})
                .isNull();
}

}  // namespace

// With no earlier rows both the document number and the printed number start at 1, and the header
// is in the table before any save.
TEST(DocumentNumbers, anEmptyCompanyStartsAtOneAndOne) {
    clearDocuments();
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(editor.header().num("FATNO"), 1);
    EXPECT_TRUE(headerOfTypeExists(20, 1));
    editor.close();
}

// Both types get the same two documents, 500 on the first day and 12 on the second, so only the
// profile's rule can make the results differ.
TEST(DocumentNumbers, thePrintedNumberFollowsTheLatestDocumentOrTheHighest) {
    clearDocuments();
    insertHeader(20, 1, QDate(2026, 1, 1), 500);
    insertHeader(20, 2, QDate(2026, 1, 2), 12);
    insertHeader(10, 1, QDate(2026, 1, 1), 500);
    insertHeader(10, 2, QDate(2026, 1, 2), 12);
    DocumentEditor sales(testDatabase(), salesProfile(), login());
    sales.slipNew();
    // Sales continues from the later document: 12 + 1 = 13. FISNO is counted apart from it,
    // highest 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(sales.header().num("FATNO"), 13);
    EXPECT_DOUBLE_EQ(sales.header().num("FISNO"), 3);
    DocumentEditor purchase(testDatabase(), purchaseProfile(), login());
    purchase.slipNew();
    // Purchase continues from the highest printed number, 500 + 1 = 501, although the later
    // document carries 12.
    EXPECT_DOUBLE_EQ(purchase.header().num("FATNO"), 501);
    sales.close();
    purchase.close();
}

TEST(DocumentReservation, openingAndClosingLeavesNoRow) {
    clearDocuments();
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    EXPECT_EQ(headerRows(20), 1);
    // The opening also fills the header's default texts, before an account or a line is entered.
    EXPECT_EQ(editor.header().text("ODMTURU"), QString::fromUtf8("AÇIK HESAP"));
    EXPECT_EQ(editor.header().text("Bankaadi"), QString::fromUtf8("Hariç"));
    // close() returns true when it deleted the window's own reserved row, and false when it left
    // the table alone; other tests here rely on both answers.
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(headerRows(20), 0);
}

// A new document saved is no reservation any more: its window's close keeps it and sends no delete for it,
// while a window closed unsaved takes its header back.
TEST(DocumentReservation, aSavedNewDocumentIsKeptByItsCloseWithoutADelete) {
    clearDocuments();
    insertCard("K1", "ÜRÜN 1", {{"BIRIM", "KG"}});
    insertAccount(100, "ALICI A");
    zitra::testing::ScriptedPrompter prompter;
    const CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                                   [](const QString&) { return false; }};
    // Both windows reserve before either is saved, so they hold 1 and 2 and the two closes can be
    // compared side by side.
    DocumentEditor saved(testDatabase(), salesProfile(), login());
    DocumentEditor unsaved(testDatabase(), salesProfile(), login());
    saved.slipNew();
    unsaved.slipNew();
    saved.accountEnter(100);
    typedLine(saved, "K1", "ÜRÜN 1", "KG", 2, 10, 18);
    ASSERT_TRUE(slipSave(saved, services).done());
    // Runs the close while the connection's statements are recorded and counts those that begin
    // with DELETE. Looking at the row alone could not tell a close that sent no delete from one
    // whose delete matched nothing.
    const auto deletes = [](DocumentEditor& editor) {
        int count = 0;
        for (const auto& statement : zitra::testing::statementsRun(testDatabase(), [&] { editor.close(); }))
            count += statement.sql.startsWith(QStringLiteral("DELETE")) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(deletes(saved), 0);
    EXPECT_TRUE(headerOfTypeExists(20, 1));
    EXPECT_EQ(deletes(unsaved), 1);
    EXPECT_FALSE(headerOfTypeExists(20, 2));
    // The saved document's number is free of its window's lock: another program opens it and saves it.
    auto other = zitra::testing::openConnection(QStringLiteral("after-close"));
    // A named lock does not shut out the session that already holds it, so only a second
    // connection can show that the close released it.
    DocumentEditor again(*other, salesProfile(), login());
    ASSERT_TRUE(again.openExisting(1, 100));
    EXPECT_TRUE(slipSave(again, services).done());
    again.close();
}

// Both editors share one connection. The first window's row is unsaved just like an orphan, and
// only the lock held for it tells the two apart.
TEST(DocumentReservation, twoWindowsOfOneProgramGetTwoNumbers) {
    clearDocuments();
    DocumentEditor first(testDatabase(), salesProfile(), login());
    DocumentEditor second(testDatabase(), salesProfile(), login());
    first.slipNew();
    second.slipNew();  // cleaning orphans must not take the first window's row
    EXPECT_DOUBLE_EQ(first.header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second.header().num("FISNO"), 2);
    EXPECT_TRUE(headerOfTypeExists(20, 1));
    first.close();
    second.close();
    EXPECT_EQ(headerRows(20), 0);
}

TEST(DocumentReservation, aRowHeldByALiveProgramStaysAndADeadProgramsRowGoes) {
    clearDocuments();
    auto other = zitra::testing::openConnection(QStringLiteral("other-program"));
    {
        // The inner block ends this editor before the connection it refers to is reset. close() is
        // deliberately not called on it, so its row stays in the table.
        DocumentEditor elsewhere(*other, salesProfile(), login());
        elsewhere.slipNew();
        EXPECT_DOUBLE_EQ(elsewhere.header().num("FISNO"), 1);
        DocumentEditor here(testDatabase(), salesProfile(), login());
        here.slipNew();
        EXPECT_TRUE(headerOfTypeExists(20, 1)) << "a live program's reservation was removed";
        EXPECT_DOUBLE_EQ(here.header().num("FISNO"), 2);
        here.close();
        // The other program dies without closing its window: its connection goes, and so does its lock.
    }
    other.reset();
    EXPECT_TRUE(headerOfTypeExists(20, 1));
    // The server drops a dead connection's locks as it notices the connection gone, a moment later.
    const QString lock = zitra::db::HeldRows::lockName(testDatabase().databaseName(),
                                                       QStringLiteral("stkfis"), {company(), 20, 1});
    // IS_FREE_LOCK gives 1 once nobody holds the lock. The wait is bounded at 100 x 20 ms, about 2
    // seconds; going on earlier could find the lock still held and the row would rightly be kept.
    for (int i = 0; i < 100 && testDatabase().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QThread::msleep(20);
    // The result is the number of rows removed. It is 1 because `here` already took its own row 2
    // away.
    EXPECT_EQ(
        zitra::db::HeldRows::of(testDatabase()).removeOrphans(testDatabase(), heldTables({}), company(), 20),
        1);
    EXPECT_FALSE(headerOfTypeExists(20, 1)) << "the dead program's row was left behind";
    // Puts an unlocked number 1 back. If the opening did not clean up first, the next number would
    // be 2 and two rows would remain.
    insertHeaderLeftBehind();
    DocumentEditor next(testDatabase(), salesProfile(), login());
    next.slipNew();  // the next opening cleans up by itself and takes the number again
    EXPECT_DOUBLE_EQ(next.header().num("FISNO"), 1);
    EXPECT_EQ(headerRows(20), 1);
    next.close();
}

// Setting the numbers by hand and calling headerUpsert skips the proposal made by slipNew, which
// would have seen row 1 and offered 2. This leaves the write itself to notice that 1 is taken and
// to move on.
TEST(DocumentReservation, aSecondProgramCannotTakeANumberAnotherHolds) {
    clearDocuments();
    auto other = zitra::testing::openConnection(QStringLiteral("number-race"));
    DocumentEditor here(testDatabase(), salesProfile(), login());
    here.slipNew();
    // The other program proposed the same number before the row was visible to it.
    DocumentEditor there(*other, salesProfile(), login());
    there.header().set("FISNO", 1.0);
    there.header().set("FATNO", 1.0);
    there.headerUpsert();
    EXPECT_DOUBLE_EQ(there.header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(here.header().num("FISNO"), 1);
    there.close();
    here.close();
    EXPECT_EQ(headerRows(20), 0);
}

// On a cluster a named lock lives on the node that took it: a program on another node writes its header
// with no lock this server can see. The unique key alone must then keep the number one document's, whether
// the other program saved its document or still has it open.
TEST(DocumentReservation, aNumberWrittenWithoutALockHereIsStillNotTakenTwice) {
    // The value 1 stands for a saved document and 0 for one still open elsewhere; neither may be
    // overwritten.
    for (const double savedAccount : {1.0, 0.0}) {
        SCOPED_TRACE(savedAccount);
        clearDocuments();
        insertHeader(20, 1, QDate(2026, 1, 5), 1, savedAccount);
        const QString lock = zitra::db::HeldRows::lockName(testDatabase().databaseName(),
                                                           QStringLiteral("stkfis"), {company(), 20, 1});
        // A precondition of the test: were the lock held, it would turn the number away and the
        // unique key would never be put to the proof.
        ASSERT_EQ(testDatabase().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt(), 1);
        DocumentEditor here(testDatabase(), salesProfile(), login());
        here.header().set("FISNO", 1.0);
        here.header().set("FATNO", 1.0);
        here.headerUpsert();
        EXPECT_DOUBLE_EQ(here.header().num("FISNO"), 2);
        EXPECT_EQ(headerRows(20), 2);
        // The date and FIRKODTEMP together identify the original row, for example 2026-01-05/0 in
        // the second round. An upsert that landed on it would have changed them, while the row
        // count alone would not show which row was written.
        EXPECT_EQ(testDatabase()
                      .scalar("SELECT CONCAT(FISTAR, '/', FIRKODTEMP) FROM stkfis WHERE SIRKOD = ? AND "
                              "FISTUR = 20 AND FISNO = 1",
                              {company()})
                      .toString(),
                  QStringLiteral("2026-01-05/%1").arg(savedAccount))
            << "the other program's header was written over";
        here.close();
        // The closing window may delete only the row it wrote under number 2, so the other
        // program's unsaved row must outlast it too.
        EXPECT_TRUE(headerOfTypeExists(20, 1));
    }
}

// Two nodes of a cluster that write the same number at once: one of the two is told of a collision (as a
// deadlock) and its reservation must run again whole instead of failing the opening of the window.
TEST(DocumentReservation, aReservationThatCollidesRunsAgainAndTakesItsNumber) {
    clearDocuments();
    // A trigger belongs to the database and outlives a test run that stopped midway, so a leftover
    // one is removed before creating it again.
    testDatabase().execStatic("DROP TRIGGER IF EXISTS stkfis_insert_collides");
    // Fails an insert with MySQL's deadlock error 1213 as long as @collisions is above 0. A user
    // variable is not rolled back with the transaction, so each attempt really uses one up. It
    // also belongs to one session: in others it is NULL, the comparison is not true and inserts
    // pass.
    testDatabase().execStatic(
        "CREATE TRIGGER stkfis_insert_collides BEFORE INSERT ON stkfis FOR EACH ROW BEGIN "
        "IF @collisions > 0 THEN SET @collisions = @collisions - 1; "
        "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found'; END IF; END");
    // Two collisions: the first and second inserts fail, and the third succeeds.
    testDatabase().execStatic("SET @collisions = 2");
    // The retry counter keeps running across tests, so only its difference is meaningful.
    const long retriesBefore = zitra::db::conflictRetries();
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    // Dropped before the checks, so the trigger is gone whatever they find.
    testDatabase().execStatic("DROP TRIGGER stkfis_insert_collides");
    EXPECT_EQ(zitra::db::conflictRetries() - retriesBefore, 2);
    // The failed attempts must leave no rows and use up no numbers: after two of them the document
    // is still number 1 and the only header.
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 1);
    EXPECT_EQ(headerRows(20), 1);
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(headerRows(20), 0) << "the reserved header was not the window's";
}

// Loading a row does not make it the window's own. Although the row is still unsaved, the viewer's
// close returns false and leaves it, and the window that reserved it can still delete it.
TEST(DocumentReservation, aRowAnotherWindowLoadedIsNotDeletedWhenThatWindowCloses) {
    clearDocuments();
    DocumentEditor reserving(testDatabase(), salesProfile(), login());
    reserving.slipNew();
    DocumentEditor viewer(testDatabase(), salesProfile(), login());
    ASSERT_TRUE(viewer.openExisting(1, 0));
    EXPECT_FALSE(viewer.close());
    EXPECT_TRUE(headerOfTypeExists(20, 1));
    EXPECT_TRUE(reserving.close());
    EXPECT_FALSE(headerOfTypeExists(20, 1));
}

// The update stands in for a save made elsewhere. The reserving window still believes the row is
// its reservation, so the close must go by the stored FIRKODTEMP, now 7, and not by what the
// window remembers.
TEST(DocumentReservation, aReservedRowSavedByAnotherWindowSurvivesTheClose) {
    clearDocuments();
    DocumentEditor reserving(testDatabase(), salesProfile(), login());
    reserving.slipNew();
    testDatabase().exec(
        QStringLiteral("UPDATE stkfis SET FIRKOD = 7, FIRKODTEMP = 7 WHERE FISTUR = 20 AND FISNO = 1"));
    EXPECT_FALSE(reserving.close());
    EXPECT_TRUE(headerOfTypeExists(20, 1));
}

TEST(DocumentReservation, headerUpsertWritesOverItsOwnRowAndNeverOverAnother) {
    clearDocuments();
    insertHeader(20, 5, QDate(2026, 1, 1), 77);
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 6);
    editor.header().set("SERI", QStringLiteral("AB"));
    // The second upsert of the same window: its number is already its own, so the row is updated
    // in place and the number stays 6.
    editor.headerUpsert();
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT SERI FROM stkfis WHERE FISTUR = 20 AND FISNO = 6"))
                  .toString(),
              "AB");
    // A number only proposed, that another document holds: the header goes to the next free number.
    DocumentEditor later(testDatabase(), salesProfile(), login());
    later.header().set("FISNO", 5.0);
    later.header().set("FATNO", 1.0);
    later.headerUpsert();
    // 5 belongs to the saved document and 6 to the window still open, so the next free number is
    // 7.
    EXPECT_DOUBLE_EQ(later.header().num("FISNO"), 7);
    // The refused header carried FATNO 1; finding 77 here shows that nothing of it reached the
    // other document's row.
    EXPECT_DOUBLE_EQ(testDatabase()
                         .scalar(QStringLiteral("SELECT FATNO FROM stkfis WHERE FISTUR = 20 AND FISNO = 5"))
                         .toDouble(),
                     77);
    editor.close();
    later.close();
}

// The window writes back whole headers, so columns it has no field for must travel through load
// and save unchanged.
TEST(DocumentLoad, columnsNobodySetsGoBackAsTheyWereRead) {
    clearDocuments();
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, "
                                       "FIRKODTEMP, TOPLAMPALET, SOZLESMENO, KDVTUT) "
                                       "VALUES (?, 20, 3, 9, 4, 4, 11, 42, NULL)"),
                        {company()});
    // The line numbers have a gap, 1, 2 and 5, so that the highest number and the count of lines
    // differ.
    testDatabase().exec(QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU) VALUES "
                                       "(?, 20, 3, 1, 'A'), (?, 20, 3, 2, 'B'), (?, 20, 3, 5, 'C')"),
                        {company(), company(), company()});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    ASSERT_TRUE(editor.openExisting(3, 4));
    EXPECT_EQ(editor.lines().size(), 3u);
    // The counter takes the highest SIRA, 5, and not the count, 3. The appended line therefore
    // gets 6; counting would give 4 and later run into the existing 5.
    EXPECT_DOUBLE_EQ(editor.lineCounter(), 5);
    EXPECT_TRUE(editor.header().value("KDVTUT").isNull()) << "NULL must stay apart from 0";
    const int row = editor.appendLine();
    EXPECT_DOUBLE_EQ(editor.lines()[std::size_t(row)].num("SIRA"), 6);
    // Writes the header over its own row 3. The appended line plays no part in this, as only the
    // header is written.
    editor.headerUpsert();
    const auto stored = testDatabase().rows(
        QStringLiteral("SELECT TOPLAMPALET, SOZLESMENO, KDVTUT FROM stkfis WHERE FISTUR = 20 AND FISNO = 3"));
    EXPECT_DOUBLE_EQ(stored.front().value("TOPLAMPALET").toDouble(), 11);
    EXPECT_DOUBLE_EQ(stored.front().value("SOZLESMENO").toDouble(), 42);
    EXPECT_TRUE(stored.front().value("KDVTUT").isNull());
    EXPECT_FALSE(editor.close()) << "a loaded document is never deleted by its window";
    EXPECT_TRUE(headerOfTypeExists(20, 3));
}

// A failed load leaves FISNO empty instead of keeping 99, so line entry is refused with FISNO as
// the column to go to, and the close finds nothing to delete.
TEST(DocumentLoad, aMissingDocumentLeavesTheHeaderWithoutNumbers) {
    clearDocuments();
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    EXPECT_FALSE(editor.openExisting(99, 1));
    EXPECT_TRUE(editor.header().isEmpty("FISNO"));
    ASSERT_TRUE(editor.lineEntryRefusal().has_value());
    EXPECT_EQ(editor.lineEntryRefusal()->column, "FISNO");
    EXPECT_FALSE(editor.close());
}

TEST(DocumentReservation, lockNamesStayWithinTheServersLimitAndNameTheirTable) {
    using zitra::db::HeldRows;
    const DocumentKey key{company(), 20, 123456789};
    // MySQL limits lock names to 64 characters. The database name alone has 80 here, so the name
    // cannot be a plain joining of its parts.
    EXPECT_LE(HeldRows::lockName(QString(80, u'x'), "stkfis", key).size(), 64);
    // Named locks are shared by the whole server, so two databases with the same table and key
    // must give different names, or a window in one would block a number in the other.
    EXPECT_NE(HeldRows::lockName("a", "stkfis", key), HeldRows::lockName("b", "stkfis", key));
    // Another kind of document may use the same type code in its own table.
    EXPECT_NE(HeldRows::lockName("a", "stkfis", key), HeldRows::lockName("a", "fiyatana", key));
}
