// A statement run again is not prepared again, and a kept statement never hands out another result's rows,
// old columns or a dropped connection.
#include <gtest/gtest.h>

#include "db/database.h"
#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::db::Query;
using zitra::db::StatementPool;

namespace {

class StatementPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& shared = zitra::testing::testDatabase();
        shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS poolprobe"));
        shared.execStatic(QStringLiteral(
            "CREATE TABLE poolprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY, "
            "ADI VARCHAR(20))"));
        shared.execStatic(
            QStringLiteral("INSERT INTO poolprobe VALUES ('A1', 'bir'), ('A2', 'iki'), "
                           "('A3', 'üç')"));
        db = zitra::testing::openConnection(QStringLiteral("pool"));
    }

    // The statements this session has prepared on the server so far.
    qlonglong prepared() {
        return db
            ->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                                    "VARIABLE_NAME = 'COM_STMT_PREPARE'"))
            .toLongLong();
    }
    QString nameOf(const char* code) {
        return db
            ->scalar(QStringLiteral("SELECT ADI FROM poolprobe WHERE KODU = ?"), {QString::fromLatin1(code)})
            .toString();
    }

    std::unique_ptr<Database> db;
};

TEST_F(StatementPoolTest, aStatementRunAgainIsPreparedOnceAndReadsEachRunsOwnValues) {
    prepared();  // the counter's own statement is kept from here on
    const qlonglong before = prepared();
    EXPECT_EQ(nameOf("A1"), "bir");
    EXPECT_EQ(nameOf("A3"), "üç");
    EXPECT_EQ(nameOf("A2"), "iki");
    EXPECT_TRUE(nameOf("XX").isEmpty());
    EXPECT_EQ(prepared() - before, 1);
}

TEST_F(StatementPoolTest, aRoundOfSomeDozenStatementsRunAgainIsNotPreparedAgain) {
    // A document's open, entry and save send some forty short statements before the next save sends them
    // again: a pool smaller than that round dropped each one just before its next use.
    prepared();
    const auto round = [this] {
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(
                db->scalar(QStringLiteral("SELECT ADI FROM poolprobe WHERE KODU = ? AND %1 >= 0").arg(i),
                           {QStringLiteral("A2")})
                    .toString(),
                QStringLiteral("iki"))
                << i;
    };
    round();
    const qlonglong before = prepared();
    round();
    EXPECT_EQ(prepared() - before, 0);
}

// Long texts of one length that differ in a single character each run as their own statement, however
// they are filed: each reads its own column, and each is prepared once.
TEST_F(StatementPoolTest, longTextsOfOneLengthDifferingInOneCharacterEachRunTheirOwn) {
    // The column read is chosen by one character at the start, and one of two hundred conditions that hold
    // alike carries another character: every text is as long as the others.
    const auto text = [](int changed, char column) {
        QString sql = QStringLiteral("SELECT IF('%1' = 'K', KODU, ADI) FROM poolprobe WHERE KODU = ?")
                          .arg(QLatin1Char(column));
        for (int i = 0; i < 200; ++i)
            sql += QStringLiteral(" AND '%1' <> 'b'").arg(QLatin1Char(i == changed ? 'c' : 'a'));
        return sql;
    };
    prepared();
    const qlonglong before = prepared();
    for (int round = 0; round < 2; ++round)
        for (const int changed : {3, 101, 187}) {
            EXPECT_EQ(db->scalar(text(changed, 'K'), {QStringLiteral("A2")}).toString(), QStringLiteral("A2"))
                << changed;
            EXPECT_EQ(db->scalar(text(changed, 'A'), {QStringLiteral("A2")}).toString(),
                      QStringLiteral("iki"))
                << changed;
        }
    EXPECT_EQ(prepared() - before, 6);
}

TEST_F(StatementPoolTest, aResultStillReadWhenItsTextRunsAgainKeepsItsOwnRows) {
    const QString sql = QStringLiteral("SELECT KODU FROM poolprobe WHERE KODU >= ? ORDER BY KODU");
    Query outer = db->exec(sql, {QStringLiteral("A1")});
    QStringList seen;
    while (outer.next()) {
        Query inner = db->exec(sql, {QStringLiteral("A3")});
        ASSERT_TRUE(inner.next());
        EXPECT_EQ(inner.value(0).toString(), "A3");
        EXPECT_FALSE(inner.next());
        seen << outer.value(0).toString();
    }
    EXPECT_EQ(seen, (QStringList{"A1", "A2", "A3"}));
}

TEST_F(StatementPoolTest, aTableWhoseColumnsChangedIsReadWithItsNewColumns) {
    const QString sql = QStringLiteral("SELECT * FROM poolprobe WHERE KODU = ?");
    ASSERT_EQ(db->rows(sql, {QStringLiteral("A1")}).front().size(), 2);
    // Changed by this connection, then by another one, which this connection cannot see coming.
    db->execStatic(QStringLiteral("ALTER TABLE poolprobe ADD COLUMN NOTU VARCHAR(10) DEFAULT 'n'"));
    auto row = db->rows(sql, {QStringLiteral("A1")}).front();
    EXPECT_EQ(row.size(), 3);
    EXPECT_EQ(row.value("NOTU").toString(), "n");
    zitra::testing::testDatabase().execStatic(
        QStringLiteral("ALTER TABLE poolprobe ADD COLUMN SON VARCHAR(10) DEFAULT 's'"));
    row = db->rows(sql, {QStringLiteral("A2")}).front();
    EXPECT_EQ(row.size(), 4);
    EXPECT_EQ(row.value("ADI").toString(), "iki");
    EXPECT_EQ(row.value("SON").toString(), "s");
}

TEST_F(StatementPoolTest, aKeptStatementThatFailedRunsAgainAndAFailedTransactionLeavesNothing) {
    const QString insert = QStringLiteral("INSERT INTO poolprobe (KODU, ADI) VALUES (?, ?)");
    db->exec(insert, {QStringLiteral("B1"), QStringLiteral("x")});
    EXPECT_THROW(db->exec(insert, {QStringLiteral("B1"), QStringLiteral("y")}), DbError);
    try {
        zitra::db::Transaction tx(*db);
        db->exec(insert, {QStringLiteral("B2"), QStringLiteral("x")});
        db->exec(insert, {QStringLiteral("A1"), QStringLiteral("x")});
        tx.commit();
        ADD_FAILURE() << "a duplicate key was written";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
    }
    db->exec(insert, {QStringLiteral("B3"), QStringLiteral("z")});
    EXPECT_EQ(nameOf("B1"), "x");
    EXPECT_TRUE(nameOf("B2").isEmpty());
    EXPECT_EQ(nameOf("B3"), "z");
}

// A long document's lines as one JSON table: the statement naming every column of the lines is prepared once
// and each run writes its own rows, however many.
TEST_F(StatementPoolTest, aLongStatementOfJsonRowsIsPreparedOnceAndWritesEachRunsRows) {
    QStringList columns;
    for (int i = 0; i < 300; ++i) columns << QStringLiteral("C%1 varchar(20) PATH '$[2]'").arg(i);
    const QString insert =
        QStringLiteral(
            "INSERT INTO poolprobe (KODU, ADI) SELECT t.KODU, t.ADI FROM JSON_TABLE(?, '$[*]' COLUMNS (KODU "
            "varchar(5) PATH '$[0]' ERROR ON ERROR, ADI varchar(20) PATH '$[1]' ERROR ON ERROR, %1)) AS t ON "
            "DUPLICATE KEY UPDATE ADI = VALUES(ADI)")
            .arg(columns.join(u", "));
    ASSERT_GT(insert.size(), 8000);
    prepared();
    const qlonglong before = prepared();
    db->exec(insert, {QStringLiteral(R"([["B1", "bir"], ["B2", "iki"]])")});
    db->exec(insert, {QStringLiteral(R"([["B3", "üç"], ["B1", "BİR"], ["B4", "dört"]])")});
    db->exec(insert, {QStringLiteral(R"([["B5", "beş"]])")});
    EXPECT_EQ(prepared() - before, 1);
    EXPECT_EQ(nameOf("B1"), "BİR");
    EXPECT_EQ(nameOf("B2"), "iki");
    EXPECT_EQ(nameOf("B3"), "üç");
    EXPECT_EQ(nameOf("B4"), "dört");
    EXPECT_EQ(nameOf("B5"), "beş");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM poolprobe")).toInt(), 8);
}

TEST_F(StatementPoolTest, onlyShortStatementsThatReadOrWriteRowsAreKeptAndAtMostThePoolsCapacity) {
    struct Case {
        QString sql;
        bool kept;
    };
    const std::vector<Case> cases{
        {QStringLiteral("SELECT 1"), true},
        {QStringLiteral("  (SELECT 1) UNION ALL (SELECT 2)"), true},
        {QStringLiteral("insert into poolprobe (KODU) values ('C1')"), true},
        {QStringLiteral("UPDATE poolprobe SET ADI = 'a' WHERE KODU = 'C1'"), true},
        {QStringLiteral("DELETE FROM poolprobe WHERE KODU = 'C1'"), true},
        {QStringLiteral("SELECT '") + QString(9000, u'x') + QStringLiteral("'"), true},
        {QStringLiteral("SELECT '") + QString(300000, u'x') + QStringLiteral("'"), false},
        // Rows read from one bound JSON table: the text is the same for any number of rows.
        {QStringLiteral("INSERT INTO poolprobe (KODU) SELECT KODU FROM JSON_TABLE(?, '$[*]' COLUMNS (") +
             QString(9000, u' ') + QStringLiteral("KODU varchar(20) PATH '$[0]')) AS t"),
         true},
        {QStringLiteral("CREATE TEMPORARY TABLE poolprobe_t (A INT)"), false},
        {QStringLiteral("SHOW TABLES"), false},
        {QStringLiteral("SET @a = 1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatementPool::keeps(c.sql), c.kept) << c.sql.left(40).toStdString();

    for (int i = 0; i < StatementPool::kCapacity + 20; ++i)
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT %1").arg(i)).toInt(), i);
    EXPECT_LE(db->keptStatements(), StatementPool::kCapacity);
    EXPECT_GT(db->keptStatements(), 0);
    db->execStatic(QStringLiteral("CREATE TEMPORARY TABLE poolprobe_t (A INT)"));
    EXPECT_EQ(db->keptStatements(), 0) << "a change of the schema drops what was prepared before it";
}

TEST_F(StatementPoolTest, aLongStatementRunAgainIsNotPreparedAgainAndOnlyTheLatestFewLongOnesAreKept) {
    // A document's lines in one statement: the same text at the next save of as many lines.
    const auto longSelect = [](int n) {
        QStringList marks;
        for (int i = 0; i < 3000; ++i) marks << QStringLiteral("?");
        return QStringLiteral("SELECT %1 + COALESCE(NULL, %2)").arg(n).arg(marks.join(u", "));
    };
    QVariantList values;
    for (int i = 0; i < 3000; ++i) values << i;
    ASSERT_TRUE(StatementPool::isLong(longSelect(0)));
    prepared();
    const qlonglong before = prepared();
    EXPECT_EQ(db->scalar(longSelect(1), values).toInt(), 1);
    EXPECT_EQ(db->scalar(longSelect(1), values).toInt(), 1);
    EXPECT_EQ(prepared() - before, 1);
    // Short statements stay beside them.
    EXPECT_EQ(nameOf("A1"), "bir");
    const int kept = db->keptStatements();
    for (int n = 2; n < 2 + StatementPool::kLongCapacity + 3; ++n)
        EXPECT_EQ(db->scalar(longSelect(n), values).toInt(), n);
    EXPECT_EQ(db->keptStatements(), kept - 1 + StatementPool::kLongCapacity);
    // The latest long ones are those kept: the first was dropped, the last runs without a prepare.
    const qlonglong afterRound = prepared();
    EXPECT_EQ(db->scalar(longSelect(1 + StatementPool::kLongCapacity + 3), values).toInt(),
              1 + StatementPool::kLongCapacity + 3);
    EXPECT_EQ(nameOf("A2"), "iki");
    EXPECT_EQ(prepared() - afterRound, 0);
    EXPECT_EQ(db->scalar(longSelect(1), values).toInt(), 1);
    EXPECT_EQ(prepared() - afterRound, 1);
}

TEST_F(StatementPoolTest, aListModelKeepsItsRowsWhileItsTextRunsAgain) {
    const QString sql = QStringLiteral("SELECT KODU FROM poolprobe ORDER BY KODU");
    zitra::db::QueryModel model;
    model.setQuery(db->exec(sql, {}, Database::Results::Scrollable));
    EXPECT_EQ(db->rows(sql).size(), 3u);
    EXPECT_EQ(db->rows(sql).size(), 3u);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.record(2).value(0).toString(), "A3");
}

}  // namespace
