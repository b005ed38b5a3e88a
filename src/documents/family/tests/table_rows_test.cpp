// A table's rows read from a statement: by place when the result starts with the table's columns, by name
// otherwise, and the values asked beside them handed back apart.
#include <gtest/gtest.h>

#include "documents/family/document_store.h"
#include "testing/test_database.h"

using namespace zitra::documents;
using zitra::testing::testDatabase;

namespace {

// Three rows laid out so that a value landing in the wrong column shows: ADI and TARIH are null in
// A2, TUTAR and Kasiyer in A3, and A1 holds a Kasiyer of 0 that must not be mistaken for a null.
class TableRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears a table left by a run that ended before TearDown; otherwise the CREATE below
        // would fail.
        testDatabase().execStatic(QStringLiteral("DROP TABLE IF EXISTS rowsprobe"));
        testDatabase().execStatic(QStringLiteral(
            "CREATE TABLE rowsprobe (KODU VARCHAR(5) NOT NULL PRIMARY KEY, ADI VARCHAR(20), TUTAR DOUBLE, "
            "TARIH DATE, Kasiyer DOUBLE)"));
        testDatabase().exec(
            QStringLiteral("INSERT INTO rowsprobe VALUES ('A1', 'bir', 1.5, '2026-03-10', 0), "
                           "('A2', NULL, -2, NULL, 7), ('A3', 'üç', NULL, '2026-12-31', NULL)"));
    }
    void TearDown() override { testDatabase().execStatic(QStringLiteral("DROP TABLE rowsprobe")); }

    // The rows as a read by names gives them.
    std::vector<DocRow> byNames(const QString& sql) {
        // The yardstick for tableRows: each result row arrives as a map keyed by column name and
        // is copied into a fresh row of rowsprobe, so the order of the SELECT plays no part.
        std::vector<DocRow> rows;
        for (const QVariantMap& map : testDatabase().rows(sql)) {
            DocRow row = newRow(testDatabase(), QStringLiteral("rowsprobe"));
            row.copyFrom(map);
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

TEST_F(TableRowsTest, everyColumnTakesItsOwnValueWhateverTheOrderTheStatementReadsThem) {
    // The second statement adds a column after the table's five, the fourth puts a text under the
    // date column's name, and the last begins like the table but stops after two columns.
    const char* const statements[] = {
        "SELECT * FROM rowsprobe ORDER BY KODU",
        "SELECT r.*, 5 AS zitra_extra FROM rowsprobe r ORDER BY KODU",
        // Not the table's order: read by name.
        "SELECT TUTAR, KODU, Kasiyer, ADI FROM rowsprobe ORDER BY KODU",
        "SELECT ADI, KODU, ADI AS TARIH FROM rowsprobe ORDER BY KODU",
        "SELECT KODU, ADI FROM rowsprobe ORDER BY KODU",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const std::vector<DocRow> read =
            tableRows(testDatabase(), QStringLiteral("rowsprobe"), QString::fromLatin1(sql), {});
        const std::vector<DocRow> expected = byNames(QString::fromLatin1(sql));
        // The fixed count keeps two empty results from passing as equal, and stopping here keeps
        // the loop from indexing past expected.
        ASSERT_EQ(read.size(), 3u);
        ASSERT_EQ(read.size(), expected.size());
        // Goes over the whole layout, not just the selected columns, so a column the statement
        // leaves out is compared too.
        for (std::size_t i = 0; i < read.size(); ++i)
            for (int c = 0; c < read[i].layout().size(); ++c) {
                SCOPED_TRACE(read[i].layout().columns()[c].toStdString());
                // Compared apart from the value because a null QString equals an empty one.
                EXPECT_EQ(read[i].at(c).isNull(), expected[i].at(c).isNull());
                EXPECT_EQ(read[i].at(c), expected[i].at(c));
            }
    }
    // Both reads could share a mistake, so a few cells are also checked against the values SetUp
    // inserted.
    const std::vector<DocRow> all = tableRows(testDatabase(), QStringLiteral("rowsprobe"),
                                              QStringLiteral("SELECT * FROM rowsprobe ORDER BY KODU"), {});
    EXPECT_EQ(all[0].text("ADI"), QStringLiteral("bir"));
    // The table declares this column as Kasiyer; the lookup must find it in capitals as well.
    EXPECT_EQ(all[1].num("KASIYER"), 7.0);
    EXPECT_TRUE(all[1].isEmpty("ADI"));
    EXPECT_EQ(all[2].value("TARIH").toDate(), QDate(2026, 12, 31));
    EXPECT_TRUE(all[2].value("TUTAR").isNull());
}

TEST_F(TableRowsTest, theValuesAskedAfterTheTablesColumnsComeBackApartRowByRow) {
    std::vector<QVariantMap> after;
    // The placeholders bind in the order of the text: "x" fills the selected zitra_asked, "A2" the
    // WHERE.
    const std::vector<DocRow> rows = tableRows(
        testDatabase(), QStringLiteral("rowsprobe"),
        QStringLiteral("SELECT r.*, r.TUTAR * 2 AS zitra_twice, ? AS zitra_asked FROM rowsprobe r WHERE KODU "
                       "<> ? ORDER BY KODU"),
        {QStringLiteral("x"), QStringLiteral("A2")}, &after);
    ASSERT_EQ(rows.size(), 2u);
    // Both lists run in step: with A2 filtered out, index 0 is A1 and index 1 is A3.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(rows[1].text("KODU"), QStringLiteral("A3"));
    // A1 gives 1.5 * 2 = 3; A3 has a null TUTAR, and null times 2 stays null.
    EXPECT_EQ(after[0].value("zitra_twice").toDouble(), 3.0);
    EXPECT_TRUE(after[1].value("zitra_twice").isNull());
    EXPECT_EQ(after[1].value("zitra_asked").toString(), QStringLiteral("x"));
    EXPECT_FALSE(after[0].contains(QStringLiteral("KODU")));
    EXPECT_TRUE(tableRows(testDatabase(), QStringLiteral("rowsprobe"),
                          QStringLiteral("SELECT * FROM rowsprobe WHERE KODU = ?"), {QStringLiteral("YOK")})
                    .empty());
}

// A row written whole, inserted or written over, again and again: a composed text wider than its column is
// cut to it, the column the server numbers keeps the server's number, and each write takes its own values.
TEST(RowWrites, aRowWrittenAgainTakesItsOwnValuesCutToTheColumnsAndKeepsTheServersNumber) {
    auto& db = testDatabase();
    db.execStatic(QStringLiteral("DROP TABLE IF EXISTS writeprobe"));
    // KODU is the primary key, so SIRA needs a key of its own: MySQL accepts an AUTO_INCREMENT
    // column only if it is indexed.
    db.execStatic(
        QStringLiteral("CREATE TABLE writeprobe (KODU VARCHAR(5) NOT NULL PRIMARY KEY, ADI VARCHAR(4), "
                       "TUTAR DOUBLE, SIRA INT NOT NULL AUTO_INCREMENT, UNIQUE KEY (SIRA))"));
    // Gives ADI:TUTAR:SIRA as one text, or an empty text when the code has no row, so a lost row
    // fails the comparison instead of reaching front() on an empty list.
    const auto stored = [&db](const char* code) {
        const auto rows = db.rows(QStringLiteral("SELECT ADI, TUTAR, SIRA FROM writeprobe WHERE KODU = ?"),
                                  {QString::fromLatin1(code)});
        return rows.empty()
                   ? QString()
                   : QStringLiteral("%1:%2:%3")
                         .arg(rows.front().value("ADI").toString(), rows.front().value("TUTAR").toString(),
                              rows.front().value("SIRA").toString());
    };
    for (const char* code : {"A1", "A2"}) {
        DocRow row = newRow(db, QStringLiteral("writeprobe"));
        row.set("KODU", QString::fromLatin1(code));
        // The cut to VARCHAR(4) counts characters, not bytes: "Şeft" is expected, while four UTF-8
        // bytes would end at "Şef".
        row.set("ADI", QStringLiteral("Şeftali bahçesi"));
        row.set("TUTAR", 2.5);
        insertRow(db, QStringLiteral("writeprobe"), row);
    }
    EXPECT_EQ(stored("A1"), QStringLiteral("Şeft:2.5:1"));
    EXPECT_EQ(stored("A2"), QStringLiteral("Şeft:2.5:2"));
    // Every case writes over the same A1 row, with texts that get shorter, so anything kept from
    // the write before would show.
    const struct {
        const char* name;
        double amount;
        const char* expected;
    } writes[] = {{"kısa ad", 3, "kısa:3:1"}, {"ab", -0.5, "ab:-0.5:1"}, {"", 0, ":0:1"}};
    for (const auto& w : writes) {
        DocRow row = newRow(db, QStringLiteral("writeprobe"));
        row.set("KODU", QStringLiteral("A1"));
        row.set("ADI", QString::fromUtf8(w.name));
        row.set("TUTAR", w.amount);
        // A number the server did not give; the expected texts still end in 1, the one A1 got at
        // its insert.
        row.set("SIRA", 99.0);
        EXPECT_EQ(updateRow(db, QStringLiteral("writeprobe"), row, {QStringLiteral("KODU")},
                            {QStringLiteral("A1")}),
                  1);
        EXPECT_EQ(stored("A1"), QString::fromUtf8(w.expected)) << w.name;
        // A2 must stay as inserted, which shows that the update keeps to the key it is given.
        EXPECT_EQ(stored("A2"), QStringLiteral("Şeft:2.5:2"));
    }
    // No fixture cleans up here; the checks above are all EXPECTs, so a failed one still lets the
    // test reach this drop.
    db.execStatic(QStringLiteral("DROP TABLE writeprobe"));
}

}  // namespace
