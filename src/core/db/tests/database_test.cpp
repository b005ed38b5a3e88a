#include "db/database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "db/transaction.h"
#include "testing/query_plan.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::db::Transaction;
using zitra::testing::testDatabase;

namespace {

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db().execStatic(
            QStringLiteral("CREATE TABLE IF NOT EXISTS probe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT "
                           "NULL PRIMARY KEY, ADI VARCHAR(10), TUTAR DOUBLE DEFAULT 0)"));
        db().execStatic(QStringLiteral("DELETE FROM probe"));
    }
    Database& db() { return testDatabase(); }
    int count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe")).toInt(); }
};

TEST_F(DatabaseTest, bindsValuesSoQuotesInInputStayData) {
    const QString hostile = QStringLiteral("x'); DROP TABLE probe; --");
    db().exec(QStringLiteral("INSERT INTO probe (KODU, ADI) VALUES (?, ?)"),
              {QStringLiteral("A1"), hostile.left(10)});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM probe WHERE KODU = ?"), {QStringLiteral("A1")})
                  .toString(),
              hostile.left(10));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe WHERE ADI = ?"), {hostile}).toInt(), 0);
}

TEST_F(DatabaseTest, refusesTextLongerThanItsColumnInsteadOfCuttingIt) {
    try {
        db().exec(QStringLiteral("INSERT INTO probe (KODU, ADI) VALUES (?, ?)"),
                  {QStringLiteral("A1"), QStringLiteral("çok uzun bir isim")});
        FAIL() << "strict mode should refuse the text";
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_EQ(error.nativeCode(), QStringLiteral("1406"));
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, reportsDuplicateKeysAsSuch) {
    db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});
    try {
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});
        FAIL();
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isDuplicateKey());
    }
}

TEST_F(DatabaseTest, transactionWithoutCommitLeavesNothingBehind) {
    try {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});  // fails
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(DatabaseTest, committedTransactionLandsWhole) {
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});
    db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A2")});
    tx.commit();
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, failedInnerStepDoomsTheOuterTransaction) {
    {
        Transaction outer(db());
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("A1")});
        { Transaction inner(db()); }  // a step that gave up without committing
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db().inTransaction());
}

// A transaction is opened by two statements (autocommit off, the mark) and committed by two (the mark found,
// autocommit on, which commits), each pair sent in one round trip; one rolled back ends in two as well.
// Either way the rows are as they should be for every other connection, and the next statement outside a
// transaction commits on its own.
TEST_F(DatabaseTest, aTransactionCostsTwoRoundTripsToOpenAndTwoToEnd) {
    auto other = zitra::testing::openConnection(QStringLiteral("other-view"));
    const auto otherCount = [&other] {
        return other->scalar(QStringLiteral("SELECT COUNT(*) FROM probe")).toInt();
    };
    const auto insert = [this](const char* code) {
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QString::fromLatin1(code)});
    };
    const struct {
        const char* name;
        std::function<void()> work;
        int roundTrips;
        int rows;
    } cases[] = {
        {"committed",
         [&] {
             Transaction tx(db());
             insert("A1");
             insert("A2");
             tx.commit();
         },
         6, 2},
        {"rolled back",
         [&] {
             Transaction tx(db());
             insert("B1");
         },
         5, 2},
        {"nested, committed",
         [&] {
             Transaction outer(db());
             insert("C1");
             Transaction inner(db());
             insert("C2");
             inner.commit();
             outer.commit();
         },
         6, 4},
        {"empty", [&] { Transaction(db()).commit(); }, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zitra::testing::roundTrips(db(), c.work), c.roundTrips) << c.name;
        EXPECT_FALSE(db().inTransaction()) << c.name;
        EXPECT_EQ(otherCount(), c.rows) << c.name;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT @@autocommit")).toInt(), 1) << c.name;
    }
    db().exec(QStringLiteral("DELETE FROM probe"));
    EXPECT_EQ(otherCount(), 0);
}

// A locking read outside a transaction that the server picks as a deadlock's victim changed nothing, so it
// runs once more and answers; the other transaction goes on.
TEST_F(DatabaseTest, aReadAbortedForADeadlockOutsideATransactionRunsAgain) {
    for (const char* code : {"A", "B"})
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QString::fromLatin1(code)});
    for (int n = 0; n < 50; ++n)
        db().exec(QStringLiteral("INSERT INTO probe (KODU) VALUES (?)"), {QStringLiteral("H%1").arg(n)});
    auto holder = zitra::testing::openConnection(QStringLiteral("deadlock-holder"));
    Transaction holding(*holder);
    // The rows it changed make it the heavier of the two, so the server rolls the read back, not it.
    holder->exec(QStringLiteral("UPDATE probe SET TUTAR = TUTAR + 1 WHERE KODU LIKE 'H%'"));
    holder->exec(QStringLiteral("SELECT KODU FROM probe WHERE KODU = 'A' FOR UPDATE"));
    std::atomic<bool> sent = false;
    std::optional<QString> failure;
    int rowsRead = 0;
    std::thread reader([&] {
        auto own = zitra::testing::openConnection(QStringLiteral("deadlock-reader"));
        own->setStatementHook([&](const QString&, const QVariantList&) { sent = true; });
        try {
            // Takes B, then waits for A.
            rowsRead =
                int(own->rows(QStringLiteral("SELECT KODU FROM probe WHERE KODU IN ('A', 'B') ORDER BY "
                                             "KODU DESC FOR UPDATE"))
                        .size());
        } catch (const DbError& error) {
            failure = error.nativeCode();
        }
    });
    while (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The circle closes: the read is rolled back, and its second run waits for this commit.
    holder->exec(QStringLiteral("SELECT KODU FROM probe WHERE KODU = 'B' FOR UPDATE"));
    holding.commit();
    reader.join();
    EXPECT_FALSE(failure.has_value()) << failure.value_or(QString()).toStdString();
    EXPECT_EQ(rowsRead, 2);
}

TEST_F(DatabaseTest, codeColumnsCompareExactlyAndNamesSortTurkish) {
    db().exec(QStringLiteral("INSERT INTO probe (KODU, ADI) VALUES ('EVET', 'ışık'), ('evet', 'İnci')"));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe WHERE KODU = ?"), {QStringLiteral("EVET")})
            .toInt(),
        1);
    // In Turkish order dotless ı comes before i.
    db().exec(QStringLiteral("INSERT INTO probe (KODU, ADI) VALUES ('X', 'iğne')"));
    const auto rows = db().rows(QStringLiteral("SELECT ADI FROM probe ORDER BY ADI"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(QStringLiteral("ADI")).toString(), QStringLiteral("ışık"));
}

TEST(DatabaseOpen, reportsAWrongPasswordWithTheServersMessage) {
    auto settings = zitra::testing::privateServer();
    settings.password = QStringLiteral("wrong");
    try {
        Database db(settings, QStringLiteral("bad"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("Access denied")))
            << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QLatin1String("wrong")));
    }
}

}  // namespace

// A value a statement writes as the constant NULL must be one the driver would have sent as NULL: otherwise a
// line's empty text or date would change when it is saved.
TEST_F(DatabaseTest, aValueTakenAsNullIsOneTheDriverSendsAsNull) {
    const struct {
        const char* name;
        QVariant value;
    } cases[] = {
        {"invalid", QVariant()},
        {"null text", QVariant(QString())},
        {"empty text", QVariant(QStringLiteral(""))},
        {"text", QVariant(QStringLiteral("x"))},
        {"null bytes", QVariant(QByteArray())},
        {"empty bytes", QVariant(QByteArray(""))},
        {"null date", QVariant(QDate())},
        {"date", QVariant(QDate(2026, 12, 18))},
        {"null time", QVariant(QTime())},
        {"null date and time", QVariant(QDateTime())},
        {"typed null number", QVariant(QMetaType::fromType<double>())},
        {"zero", QVariant(0.0)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral("K%1").arg(++n);
        db().exec(QStringLiteral("INSERT INTO probe (KODU, ADI) VALUES (?, ?)"), {key, c.value});
        const bool storedNull =
            db().scalar(QStringLiteral("SELECT ADI IS NULL FROM probe WHERE KODU = ?"), {key}).toInt() == 1;
        EXPECT_EQ(zitra::db::boundAsNull(c.value), storedNull);
    }
}

// Two values taken as alike are stored alike, so a write may leave out a column whose value is alike to the
// stored one: NULLs of any type are, a null text and an empty one are not, nor texts that differ in case only
// (which the column's collation would call equal), nor a figure and its negative zero.
TEST_F(DatabaseTest, valuesTakenAsAlikeAreStoredAlike) {
    const struct {
        const char* name;
        const char* column;
        QVariant a, b;
        bool alike;
    } cases[] = {
        {"null text, no value", "ADI", QVariant(QString()), QVariant(), true},
        {"typed null figure, no value", "TUTAR", QVariant(QMetaType::fromType<double>()), QVariant(), true},
        {"null text, empty text", "ADI", QVariant(QString()), QVariant(QStringLiteral("")), false},
        {"same text", "ADI", QVariant(QStringLiteral("ışık")), QVariant(QStringLiteral("ışık")), true},
        {"text in another case", "ADI", QVariant(QStringLiteral("ışık")), QVariant(QStringLiteral("IŞIK")),
         false},
        {"same figure", "TUTAR", QVariant(1.5), QVariant(1.5), true},
        {"zero, negative zero", "TUTAR", QVariant(0.0), QVariant(-0.0), false},
        {"zero, no value", "TUTAR", QVariant(0.0), QVariant(), false},
        {"whole number, figure", "TUTAR", QVariant(5), QVariant(5.0), false},
        {"same date", "ADI", QVariant(QDate(2026, 3, 10)), QVariant(QDate(2026, 3, 10)), true},
        {"date, its text", "ADI", QVariant(QDate(2026, 3, 10)), QVariant(QStringLiteral("2026-03-10")),
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zitra::db::boundAlike(c.a, c.b), c.alike);
        EXPECT_EQ(zitra::db::boundAlike(c.b, c.a), c.alike);
        if (!c.alike)
            continue;
        const QString first = QStringLiteral("A%1").arg(++n), second = QStringLiteral("B%1").arg(n);
        const QString insert = QStringLiteral("INSERT INTO probe (KODU, %1) VALUES (?, ?)").arg(c.column);
        db().exec(insert, {first, c.a});
        db().exec(insert, {second, c.b});
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT CAST(a.%1 AS BINARY) <=> CAST(b.%1 AS BINARY) FROM probe a, "
                                       "probe b WHERE a.KODU = ? AND b.KODU = ?")
                            .arg(c.column),
                        {first, second})
                .toInt(),
            1);
    }
}

// A statement run again (kept prepared by the connection) runs with each run's own values, whatever their
// types, and one given fewer values than it has marks is refused without running on values left from before.
TEST_F(DatabaseTest, aStatementRunAgainTakesEachRunsOwnValuesOfEveryType) {
    db().execStatic(QStringLiteral("DROP TABLE IF EXISTS bindprobe"));
    db().execStatic(QStringLiteral(
        "CREATE TABLE bindprobe (KODU VARCHAR(5) NOT NULL PRIMARY KEY, ADI VARCHAR(20), TUTAR DOUBLE, "
        "ADET BIGINT, SIRA INT, TARIH DATE, ZAMAN DATETIME, SAAT TIME, RESIM BLOB)"));
    const QString insert = QStringLiteral(
        "INSERT INTO bindprobe (KODU, ADI, TUTAR, ADET, SIRA, TARIH, ZAMAN, SAAT, RESIM) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariantList runs[] = {
        {QStringLiteral("A1"), QStringLiteral("Şeftali ğüç"), 12.5, qlonglong(9000000000LL), 7,
         QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(12, 30, 5)), QTime(8, 15, 0),
         QByteArray("\x01\x00\x02", 3)},
        {QStringLiteral("A2"), QVariant(QString()), -0.25, qlonglong(-3), 0, QVariant(QDate()),
         QVariant(QDateTime()), QVariant(QTime()), QVariant(QByteArray())},
        {QStringLiteral("A3"), QStringLiteral("x'); --"), 1e-7, qlonglong(0), -12, QDate(1999, 12, 31),
         QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1)), QTime(23, 59, 59), QByteArray("z")},
    };
    for (const QVariantList& values : runs) db().exec(insert, values);
    // Fewer values than marks: refused, and nothing of an earlier run is written in their place.
    EXPECT_THROW(db().exec(insert, {QStringLiteral("A4"), QStringLiteral("eksik")}), DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM bindprobe")).toInt(), 3);
    for (const QVariantList& values : runs) {
        SCOPED_TRACE(values.front().toString().toStdString());
        const auto rows = db().rows(
            QStringLiteral("SELECT ADI, TUTAR, ADET, SIRA, TARIH, ZAMAN, SAAT, RESIM FROM bindprobe "
                           "WHERE KODU = ?"),
            {values.front()});
        ASSERT_EQ(rows.size(), 1u);
        const QVariantMap& row = rows.front();
        EXPECT_EQ(row.value("ADI").isNull(), values[1].toString().isNull());
        EXPECT_EQ(row.value("ADI").toString(), values[1].toString());
        EXPECT_EQ(row.value("TUTAR").toDouble(), values[2].toDouble());
        EXPECT_EQ(row.value("ADET").toLongLong(), values[3].toLongLong());
        EXPECT_EQ(row.value("SIRA").toInt(), values[4].toInt());
        EXPECT_EQ(row.value("TARIH").toDate(), values[5].toDate());
        EXPECT_EQ(row.value("ZAMAN").toDateTime(), values[6].toDateTime());
        EXPECT_EQ(row.value("SAAT").isNull(), values[7].toTime().isNull());
        if (!values[7].toTime().isNull()) {
            EXPECT_EQ(row.value("SAAT").toTime(), values[7].toTime());
        }
        EXPECT_EQ(row.value("RESIM").isNull(), values[8].toByteArray().isNull());
        EXPECT_EQ(row.value("RESIM").toByteArray(), values[8].toByteArray());
    }
    db().execStatic(QStringLiteral("DROP TABLE bindprobe"));
}

TEST(QuoteIdentifier, quotesANameAndDoublesEveryQuoteInIt) {
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"FISNO", "`FISNO`"}, {"2BIRIM", "`2BIRIM`"},   {"", "``"},      {"a`b", "`a``b`"}, {"``", "``````"},
        {"`x", "```x`"},      {"ŞEFTALİ", "`ŞEFTALİ`"}, {"y`", "`y```"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zitra::db::quoteIdentifier(QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted))
            << c.name;
}
