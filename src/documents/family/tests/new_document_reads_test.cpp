// Opening a new document reads the type's latest printed number and the headers programs that died left
// behind: both through an index, so the rows they read stay the same however many documents are stored.

#include <gtest/gtest.h>

#include "documents/family/document_editor.h"
#include "documents/family/reservations.h"
#include "documents_test_support.h"
#include "testing/query_plan.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// The server's statistics of the headers and lines brought up to date, as they stand once a table has grown
// gradually: the plans the tests look at are the ones a stored database gets, not those of a table the
// server still takes for the template's empty one. A statistics run the server did not finish fails here.
void refreshStatistics() {
    for (const auto& row : testDatabase().rows(QStringLiteral("ANALYZE TABLE stkfis, stkdet"))) {
        const QString kind = row.value(QStringLiteral("Msg_type")).toString();
        const QString text = row.value(QStringLiteral("Msg_text")).toString();
        EXPECT_TRUE(kind != QLatin1String("error") && kind != QLatin1String("Error"))
            << row.value(QStringLiteral("Table")).toString().toStdString() << ": " << text.toStdString();
    }
}

// `count` saved headers of the type from number `first` on, dated over the ten days before `last` and
// printed under numbers that do not follow their dates; the last of them dated `last`, under printed
// number `lastPrinted`.
void storeSavedHeaders(double type, int first, int count, const QDate& last, double lastPrinted) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FATNO, FIRKOD, FIRKODTEMP) "
                       "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < ? - 2) "
                       "SELECT ?, ?, ? + i, ? - INTERVAL (1 + i % 10) DAY, 1000 - i, 7, 7 FROM n"),
        {count, company(), type, first, last});
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FATNO, FIRKOD, FIRKODTEMP) "
                       "VALUES (?, ?, ?, ?, ?, 7, 7)"),
        {company(), type, first + count - 1, last, lastPrinted});
    refreshStatistics();
}

// Headers a program wrote at opening and died holding: no save marked them, no line stands under them.
void leaveHeadersBehind(double type, double number) {
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKODTEMP) VALUES "
                                       "(?, ?, ?, NULL), (?, ?, ?, 0)"),
                        {company(), type, number, company(), type, number + 1});
    refreshStatistics();
}

double printedProposal(double type) {
    return proposedPrintedNumber(testDatabase(), DocumentTables{}, company(), type,
                                 PrintedNumberProposal::LatestByDate, QStringLiteral("FATNO"),
                                 QStringLiteral("FISTAR"));
}

// The rows a piece of work read, and the indexes its reads go by.
struct Reads {
    qint64 rows = 0;
    QStringList indexes;
};

Reads readsOf(const std::function<void()>& work) {
    Reads reads;
    std::vector<zitra::testing::RanStatement> ran;
    reads.rows = zitra::testing::rowsRead(testDatabase(),
                                          [&] { ran = zitra::testing::statementsRun(testDatabase(), work); });
    for (const auto& statement : ran)
        if (statement.sql.startsWith(QStringLiteral("SELECT")))
            reads.indexes << zitra::testing::indexesRead(testDatabase(), statement);
    return reads;
}

int removeOrphans(double type) {
    return zitra::db::HeldRows::of(testDatabase())
        .removeOrphans(testDatabase(), heldTables({}), company(), type);
}

}  // namespace

TEST(NewDocumentReads, thePrintedNumberFollowsTheLatestByDateThenNumberReadByItsIndex) {
    clearDocuments();
    EXPECT_DOUBLE_EQ(printedProposal(20), 1) << "a company's first document";
    // Two documents of the latest date: the higher printed number is the latest; a later document of another
    // type counts for its own type only.
    storeSavedHeaders(20, 1, 200, QDate(2026, 3, 10), 41);
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FATNO, FIRKODTEMP) "
                       "VALUES (?, 20, 500, '2026-03-10', 40, 7), (?, 21, 1, '2026-04-01', 900, 7)"),
        {company(), company()});
    const Reads few = readsOf([] { EXPECT_DOUBLE_EQ(printedProposal(20), 42); });
    EXPECT_TRUE(few.indexes.contains(QStringLiteral("stkfis:ix_stkfis_sirkod_fistur_fistar_fatno")))
        << few.indexes.join(u' ').toStdString();
    // Four times as many documents, all of them older: the same rows read, the same number proposed.
    storeSavedHeaders(20, 1000, 800, QDate(2026, 2, 1), 5000);
    const Reads many = readsOf([] { EXPECT_DOUBLE_EQ(printedProposal(20), 42); });
    EXPECT_EQ(many.rows, few.rows) << "the proposal reads more rows as documents are stored";
    EXPECT_LT(many.rows, 10);
}

TEST(NewDocumentReads, theHeadersLeftBehindAreFoundByTheIndexOfTheNeverSaved) {
    clearDocuments();
    storeSavedHeaders(20, 1, 200, QDate(2026, 3, 10), 1);
    removeOrphans(20);  // what a connection asks once is asked before the counts
    leaveHeadersBehind(20, 300);
    leaveHeadersBehind(21, 300);
    const Reads few = readsOf([] { EXPECT_EQ(removeOrphans(20), 2); });
    EXPECT_TRUE(few.indexes.contains(QStringLiteral("h:ix_stkfis_sirkod_fistur_firkodtemp")))
        << few.indexes.join(u' ').toStdString();
    EXPECT_EQ(headerRows(20), 200) << "a saved header was taken for one left behind";
    EXPECT_EQ(headerRows(21), 2) << "another type's headers are that type's window's to clean";

    storeSavedHeaders(20, 1000, 800, QDate(2026, 3, 10), 1);
    leaveHeadersBehind(20, 300);
    const Reads many = readsOf([] { EXPECT_EQ(removeOrphans(20), 2); });
    EXPECT_LE(many.rows, few.rows) << "the cleanup reads more rows as documents are stored";
    EXPECT_LT(many.rows, 40);
    EXPECT_EQ(headerRows(20), 1000);
}

// The whole opening of a new document: no read of it grows with the documents stored.
TEST(NewDocumentReads, openingANewDocumentReadsAsManyRowsWhateverIsStored) {
    clearDocuments();
    storeSavedHeaders(20, 1, 200, QDate(2026, 3, 10), 41);
    const auto opening = [] {
        DocumentEditor editor(testDatabase(), salesProfile(), login());
        Reads reads = readsOf([&] { editor.slipNew(); });
        EXPECT_DOUBLE_EQ(editor.header().num("FATNO"), 42);
        editor.close();
        return reads;
    };
    opening();  // what a connection asks once is asked before the counts
    const Reads few = opening();
    storeSavedHeaders(20, 1000, 800, QDate(2026, 3, 1), 5000);
    const Reads many = opening();
    EXPECT_EQ(many.rows, few.rows) << "a new document reads more rows as documents are stored";
}
