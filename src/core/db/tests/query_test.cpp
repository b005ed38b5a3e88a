// Every text column reaches the program as text, whatever its collation; only binary columns stay bytes.
#include "db/query.h"

#include <gtest/gtest.h>

#include <cmath>

#include "db/database.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::Query;
using zitra::db::QueryModel;
using zitra::testing::testDatabase;

namespace {

const QByteArray kPicture("\x89PNG\r\n\x1a\n\xff\x00\xfe", 11);

// The columns of the probe table and what the program must read from each: a text (its type and value) or
// the stored bytes.
struct Column {
    const char* name;
    QVariant expected;
};

const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {"KODU", QStringLiteral("Ş-01")},                   // VARCHAR, utf8mb4_bin
        {"DURUMU", QStringLiteral("Pasif")},                // VARCHAR, utf8mb4_bin
        {"ONAY", QStringLiteral("E")},                      // CHAR(1), utf8mb4_bin
        {"NOTU", QStringLiteral("ığüşöç İ")},               // TEXT, utf8mb4_bin
        {"ADI", QStringLiteral("Çiğdem")},                  // VARCHAR, Turkish collation
        {"BOS", QVariant(QMetaType::fromType<QString>())},  // NULL in a utf8mb4_bin column
        {"IZ", QByteArray("\x00\x01\xc3", 3)},              // VARBINARY
        {"RESIM", kPicture},                                // MEDIUMBLOB
    };
    return all;
}

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db().execStatic(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS textprobe (KODU VARCHAR(10) COLLATE utf8mb4_bin NOT NULL PRIMARY "
            "KEY, "
            "DURUMU VARCHAR(10) COLLATE utf8mb4_bin, ONAY CHAR(1) COLLATE utf8mb4_bin, NOTU TEXT COLLATE "
            "utf8mb4_bin, ADI VARCHAR(20) COLLATE utf8mb4_turkish_ci, BOS VARCHAR(5) COLLATE utf8mb4_bin, "
            "IZ VARBINARY(8), RESIM MEDIUMBLOB, TUTAR DOUBLE)"));
        db().execStatic(QStringLiteral("DELETE FROM textprobe"));
        QVariantList values;
        for (const Column& column : columns()) values.append(column.expected);
        values.append(12.5);
        db().exec(QStringLiteral("INSERT INTO textprobe VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    }
    Database& db() { return testDatabase(); }

    static void expectProgramValue(const char* column, const QVariant& actual, const QVariant& expected) {
        SCOPED_TRACE(column);
        EXPECT_EQ(actual.typeId(), expected.typeId()) << actual.typeName();
        EXPECT_EQ(actual.isNull(), expected.isNull());
        EXPECT_EQ(actual, expected);
    }

    static QString selectAll() {
        return QStringLiteral("SELECT KODU, DURUMU, ONAY, NOTU, ADI, BOS, IZ, RESIM, TUTAR FROM textprobe");
    }
};

TEST_F(QueryTest, aStatementsValuesAreTextForEveryTextColumnAndBytesOnlyForBinaryOnes) {
    Query query = db().exec(selectAll());
    ASSERT_TRUE(query.next());
    for (size_t i = 0; i < columns().size(); ++i) {
        const Column& column = columns()[i];
        expectProgramValue(column.name, query.value(static_cast<int>(i)), column.expected);
        expectProgramValue(column.name, query.value(QString::fromLatin1(column.name)), column.expected);
        expectProgramValue(column.name, query.record().value(QString::fromLatin1(column.name)),
                           column.expected);
    }
    EXPECT_EQ(query.value(8).toDouble(), 12.5);
}

TEST_F(QueryTest, rowsAndScalarsReadTheSameWay) {
    const std::vector<QVariantMap> rows = db().rows(selectAll());
    ASSERT_EQ(rows.size(), 1U);
    for (const Column& column : columns()) {
        expectProgramValue(column.name, rows.front().value(QString::fromLatin1(column.name)),
                           column.expected);
        expectProgramValue(
            column.name,
            db().scalar(QStringLiteral("SELECT %1 FROM textprobe").arg(QLatin1String(column.name))),
            column.expected);
    }
}

TEST_F(QueryTest, anExpressionOverBinaryCollatedTextIsText) {
    expectProgramValue("CONCAT",
                       db().scalar(QStringLiteral("SELECT CONCAT(KODU, '/', DURUMU) FROM textprobe")),
                       QStringLiteral("Ş-01/Pasif"));
    expectProgramValue("MAX", db().scalar(QStringLiteral("SELECT MAX(KODU) FROM textprobe")),
                       QStringLiteral("Ş-01"));
}

// A number column read by number() holds what value().toDouble() gives, for every shape of stored figure and
// a NULL, and so does a whole-number column and a text column; the figure cast to text by the server reads as
// the same number.
TEST(QueryNumbers, aNumberReadDirectlyIsTheValuesOwnNumber) {
    Database& db = testDatabase();
    db.execStatic(QStringLiteral("CREATE TEMPORARY TABLE numberprobe (N DOUBLE, I BIGINT, T VARCHAR(20))"));
    const QVariantList figures{12.5,      -0.1, 1e-7, -2.5e300, 123456789012345.67,     0.1 + 0.2,
                               0.0,       -0.0, 1e22, 4.9e-324, 1.7976931348623157e308, 100.0,
                               QVariant()};
    for (const QVariant& figure : figures)
        db.exec(QStringLiteral("INSERT INTO numberprobe VALUES (?, 42, ' 3.25')"), {figure});
    Query query = db.exec(QStringLiteral("SELECT N, I, T, CAST(N AS CHAR) FROM numberprobe"));
    int row = 0;
    while (query.next()) {
        const QVariant figure = figures.at(row++);
        EXPECT_EQ(query.number(0), figure.toDouble()) << query.value(0).toString().toStdString();
        EXPECT_EQ(std::signbit(query.number(0)), std::signbit(query.value(0).toDouble()))
            << query.value(0).toString().toStdString();
        EXPECT_EQ(query.number(3), query.number(0)) << query.value(3).toString().toStdString();
        EXPECT_EQ(std::signbit(query.number(3)), std::signbit(query.number(0)));
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(query.number(column), query.value(column).toDouble()) << row << " " << column;
    }
    EXPECT_EQ(row, int(figures.size()));
    db.execStatic(QStringLiteral("DROP TEMPORARY TABLE numberprobe"));
}

TEST_F(QueryTest, aModelShowsAndHandsOutTheSameValues) {
    QueryModel model;
    model.setQuery(db().exec(selectAll(), {}, Database::Results::Scrollable));
    ASSERT_EQ(model.rowCount(), 1);
    for (size_t i = 0; i < columns().size(); ++i) {
        const Column& column = columns()[i];
        expectProgramValue(column.name, model.index(0, static_cast<int>(i)).data(), column.expected);
        expectProgramValue(column.name, model.record(0).value(static_cast<int>(i)), column.expected);
    }
}

}  // namespace

namespace {

// A row the client cannot read whole (a stored figure of any size rounded to four places does not fit the
// buffer of its column's type) ends the read with an error, never as a result with fewer rows.
TEST(QueryRows, aRowTooLargeForItsColumnFailsTheReadInsteadOfEndingIt) {
    Database& db = testDatabase();
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE buyuk (N INT, TUTAR DOUBLE)"));
    db.exec(QStringLiteral("INSERT INTO buyuk VALUES (1, 125.5), (2, 1e20), (3, -1e20)"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT ROUND(TUTAR, 4) AS T FROM buyuk WHERE N = 1")).size(), 1u);
    for (const char* sql : {"SELECT ROUND(TUTAR, 4) AS T FROM buyuk WHERE N >= ? ORDER BY N",
                            "SELECT SUM(ROUND(TUTAR, 4)) AS T FROM buyuk WHERE N <= ?"}) {
        try {
            const auto rows = db.rows(QString::fromLatin1(sql), {2});
            ADD_FAILURE() << sql << " read " << rows.size() << " rows";
        } catch (const zitra::db::DbError& error) {
            EXPECT_TRUE(error.isOutOfRange()) << sql << ": " << error.message().toStdString();
        }
    }
    db.exec(QStringLiteral("DROP TEMPORARY TABLE buyuk"));
}

}  // namespace
