/*
 * Checks that rows packed into one JSON text, which the server reads as a table, are stored as the
 * same values bound one by one. A JsonRows is built for a table and some of its columns and takes
 * rows through append or appendSliced; its text is then the statement's one parameter and source
 * gives the table to select from. A row it cannot carry is refused with false, and the caller has
 * to bind it. Most tests recreate the same json_rows table, so they must not run side by side on
 * one database; the two on jsonValue alone use no server.
 */
#include "db/json_rows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

#include "testing/test_database.h"

namespace {

using zitra::db::JsonRows;

// The order matters: each row's values are given in this order, with the key K first.
const QStringList kColumns{"K", "D", "V", "T", "DT", "TS", "N"};

// Dropping the table first lets every test use keys from 1 again. The binary collation on V makes
// a change of case or accent count as a difference, and N keeps two decimals, so values such as
// 2.675 and 0.005 must also round alike on both paths.
void createTable(zitra::db::Database& db) {
    db.execStatic(QStringLiteral("DROP TABLE IF EXISTS json_rows"));
    db.execStatic(QStringLiteral(
        "CREATE TABLE json_rows (K INT NOT NULL PRIMARY KEY, D DOUBLE, V VARCHAR(40) COLLATE utf8mb4_bin, "
        "T TEXT, DT DATE, TS DATETIME, N DECIMAL(18,2))"));
}

// Each row written through the JSON table reads back exactly as the same values bound one by one do.
TEST(JsonRows, rowsWrittenAsJsonReadBackAsTheSameValuesBound) {
    auto& db = zitra::testing::testDatabase();
    createTable(db);
    // Values for the columns after K, in the order of kColumns. They include control characters,
    // quotes, very large and very small figures, and both a null QString and an empty one. The
    // last row gives a bool and a number to text columns and whole numbers to number columns.
    const QList<QVariantList> cases{
        {2.675, QStringLiteral("tırnak \" ve \\ ters"), QStringLiteral("satır\nsekme\t\x01son"),
         QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(10, 30, 5)), 2.675},
        {0.1, QStringLiteral("ŞĞÜİıöç"), QString(), QDate(), QDateTime(), 0.005},
        {1e20, QStringLiteral(""), QStringLiteral(""), QVariant(), QVariant(), -1234567.125},
        {-1.5e-300, QVariant(), QStringLiteral("{\"json\": [1, 2]}"), QDate(1999, 12, 31), QVariant(), 0.0},
        {123456789.123456789, QStringLiteral("'; DROP TABLE json_rows; --"), QStringLiteral("x"), QVariant(),
         QVariant(), QVariant()},
        {qlonglong(42), true, 7, QDate(2024, 2, 29), QVariant(), 3},
    };
    JsonRows rows(db, QStringLiteral("json_rows"), kColumns);
    ASSERT_TRUE(rows.typed());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Case i is stored twice under neighbouring keys, 2i+1 through JSON and 2i+2 bound. Case
        // 4, for example, has keys 9 and 10, which is why the comparison joins on b.K = a.K + 1.
        QVariantList values{int(2 * i + 1)};
        values << cases[i];
        ASSERT_TRUE(rows.append(values)) << i;
        QVariantList bound{int(2 * i + 2)};
        bound << cases[i];
        db.exec(QStringLiteral("INSERT INTO json_rows (K, D, V, T, DT, TS, N) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                bound);
    }
    EXPECT_EQ(rows.rows(), cases.size());
    db.exec(
        QStringLiteral("INSERT INTO json_rows (K, D, V, T, DT, TS, N) SELECT K, D, V, T, DT, TS, N FROM ") +
            rows.source(QStringLiteral("j")),
        {rows.text()});
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // The null-safe <=> gives 1 for two NULLs. With a plain =, each case holding a NULL would
        // fail even when both rows agree.
        const QVariant same = db.scalar(
            QStringLiteral(
                "SELECT a.D <=> b.D AND a.V <=> b.V AND a.T <=> b.T AND a.DT <=> b.DT AND a.TS <=> b.TS "
                "AND a.N <=> b.N FROM json_rows a JOIN json_rows b ON b.K = a.K + 1 WHERE a.K = ?"),
            {int(2 * i + 1)});
        EXPECT_EQ(same.toInt(), 1) << "case " << i;
    }
    // What was typed as a text stays that text, quotes and all.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT V FROM json_rows WHERE K = 9")).toString(),
              QStringLiteral("'; DROP TABLE json_rows; --"));
}

TEST(JsonRows, aValueWithoutJsonFormOrAnUnknownColumnIsLeftToBinding) {
    auto& db = zitra::testing::testDatabase();
    createTable(db);
    JsonRows rows(db, QStringLiteral("json_rows"), kColumns);
    ASSERT_TRUE(rows.typed());
    // JSON has no number for NaN or infinity, and raw bytes are not text it can hold.
    const QVariant notValues[] = {QByteArray("bytes"), std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
    for (const QVariant& value : notValues) {
        EXPECT_FALSE(rows.append({1, value, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
        EXPECT_EQ(rows.rows(), 0);
    }
    // Refused rows leave nothing behind, and with no rows the text is still a valid, empty JSON
    // array.
    EXPECT_EQ(rows.text(), QStringLiteral("[]"));
    // One column the table does not have is enough to make the whole set untyped.
    EXPECT_FALSE(JsonRows(db, QStringLiteral("json_rows"), {"K", "YOK"}).typed());
}

// A text for a number or date column is left to binding, where the server refuses what is no number or
// date instead of storing what the text converts to.
TEST(JsonRows, aTextForANumberOrDateColumnIsLeftToBinding) {
    auto& db = zitra::testing::testDatabase();
    createTable(db);
    JsonRows rows(db, QStringLiteral("json_rows"), {"K", "D", "DT", "V"});
    // "12,5" has a decimal comma and the date below has a month 13. Both are refused by append
    // itself, before any statement is sent.
    EXPECT_FALSE(rows.append({1, QStringLiteral("12,5"), QVariant(), QVariant()}));
    EXPECT_FALSE(rows.append({1, QVariant(), QStringLiteral("2026-13-40"), QVariant()}));
    // The rule is about actual text: a null QString is accepted for the number column D, and a
    // number is accepted for the text column V.
    EXPECT_TRUE(rows.append({1, QString(), QVariant(), 12.5}));
    EXPECT_EQ(rows.rows(), 1);
    // The other half of the rule: bound, the same text has to raise an error, or leaving it to
    // binding would gain nothing.
    EXPECT_ANY_THROW(
        db.exec(QStringLiteral("INSERT INTO json_rows (K, D) VALUES (?, ?)"), {2, QStringLiteral("12,5")}));
}

// A figure's JSON text is the shortest text that reads back as the same double, whole numbers included.
TEST(JsonRows, aFigureIsWrittenAsItsShortestText) {
    // Zero of either sign, whole numbers, fractions, and 4503599627370497, which is 2^52 + 1 and
    // needs all its digits. The expected text comes from Qt, so the point where exponents begin
    // follows Qt too.
    const double figures[] = {0.0,
                              -0.0,
                              1.0,
                              2.0,
                              20.0,
                              99999.0,
                              100000.0,
                              120000.0,
                              1e6,
                              -1.0,
                              -20.0,
                              23.6,
                              0.1,
                              99999.5,
                              1e15,
                              1e21,
                              2.675,
                              -99999.0,
                              4503599627370497.0,
                              123456789012345.0,
                              1e-7};
    for (const double figure : figures) {
        const std::optional<QString> json = zitra::db::jsonValue(figure);
        // Has to end the test, because the next check dereferences the optional.
        ASSERT_TRUE(json.has_value()) << figure;
        EXPECT_EQ(*json, QString::number(figure, 'g', QLocale::FloatingPointShortest)) << figure;
    }
    EXPECT_EQ(zitra::db::jsonValue(qlonglong(-42)), QStringLiteral("-42"));
}

// A date's JSON text is its ISO form, whatever its year.
TEST(JsonRows, aDateIsWrittenAsItsIsoText) {
    // The years run from below 1000, where zeros must pad them to four digits, to both sides of
    // the range ISODate covers. Qt gives an empty text for a year outside 0 to 9999, so for 10000
    // and -44 the expected JSON is a pair of quotes with nothing between.
    const QDate dates[] = {QDate(2026, 3, 10),  QDate(1999, 12, 31), QDate(2024, 2, 29),
                           QDate(1, 1, 1),      QDate(5, 1, 9),      QDate(999, 10, 1),
                           QDate(9999, 12, 31), QDate(10000, 1, 1),  QDate(-44, 3, 15)};
    for (const QDate& date : dates)
        EXPECT_EQ(zitra::db::jsonValue(date), u'"' + date.toString(Qt::ISODate) + u'"')
            << date.toString(Qt::ISODate).toStdString();
}

// A row refused part-way leaves the rows before it as they were, and the rows after it follow them.
TEST(JsonRows, aRowRefusedPartWayLeavesTheOthersWhole) {
    auto& db = zitra::testing::testDatabase();
    createTable(db);
    JsonRows rows(db, QStringLiteral("json_rows"), {"K", "D", "V"});
    ASSERT_TRUE(rows.append({1, 2.0, QStringLiteral("bir")}));
    const QString before = rows.text();
    // Refused at its third value, after two good ones, and the next row at its second. What was
    // already written for such a row must be taken back, or the text would no longer match the
    // copy above.
    EXPECT_FALSE(rows.append({2, 3.0, QByteArray("bytes")}));
    EXPECT_FALSE(rows.append({2, std::numeric_limits<double>::infinity(), QStringLiteral("iki")}));
    EXPECT_EQ(rows.text(), before);
    EXPECT_EQ(rows.rows(), 1);
    ASSERT_TRUE(rows.append({3, 4.5, QStringLiteral("üç")}));
    db.exec(QStringLiteral("INSERT INTO json_rows (K, D, V) SELECT K, D, V FROM ") +
                rows.source(QStringLiteral("j")),
            {rows.text()});
    // Key 2 is absent and row 3 follows row 1 directly, so the separator between rows survived the
    // refusals.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(K, ':', D, ':', V ORDER BY K) FROM json_rows"))
                  .toString(),
              QStringLiteral("1:2:bir,3:4.5:üç"));
}

// Rows too many for one statement's text are cut into several, each a whole table of its own: written one
// statement a text, every row arrives once, in order, and a second batch starts from nothing.
TEST(JsonRows, rowsBeyondOneStatementsTextAreCutIntoWholeTexts) {
    auto& db = zitra::testing::testDatabase();
    createTable(db);
    JsonRows rows(db, QStringLiteral("json_rows"), {"K", "T"});
    const QString filler(2000, u'x');
    constexpr int kRows = 2500;  // about 5 MB of text
    // 2500 rows of 2000 characters are 5,000,000 characters, more than the 3,145,728 allowed below
    // for one text, so there must be at least two.
    for (int k = 1; k <= kRows; ++k) ASSERT_TRUE(rows.appendSliced({k, filler}));
    const std::vector<QString> texts = rows.takeSlices();
    ASSERT_GE(texts.size(), 2u);
    for (const QString& text : texts) {
        // size() counts UTF-16 units; here the text is plain ASCII, so that is also its length in
        // bytes.
        EXPECT_LT(text.size(), 3 * 1024 * 1024);
        db.exec(QStringLiteral("INSERT INTO json_rows (K, T) SELECT K, T FROM ") +
                    rows.source(QStringLiteral("j")),
                {text});
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM json_rows")).toInt(), kRows);
    // Counting distinct keys whose T equals the whole filler shows that no row was cut in two at
    // the edge of a text. A row sent twice would already have failed on the primary key.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(DISTINCT K) FROM json_rows WHERE T = ?"), {filler}).toInt(),
        kRows);
    // takeSlices hands the texts over and leaves the object empty, so the row added next gives
    // exactly one text.
    EXPECT_TRUE(rows.takeSlices().empty());
    ASSERT_TRUE(rows.appendSliced({kRows + 1, QStringLiteral("son")}));
    EXPECT_EQ(rows.takeSlices().size(), 1u);
}

}  // namespace
