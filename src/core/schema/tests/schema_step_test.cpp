#include "schema/schema_step.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

using zitra::schema::splitStatements;

namespace {

TEST(SchemaStep, splitsAtSemicolonsOutsideQuotesAndComments) {
    struct Case {
        const char* sql;
        QStringList expected;
    } cases[] = {
        {"A; B;", {"A", "B"}},
        {"A;\n\n  ", {"A"}},
        {"INSERT INTO t VALUES ('a;b');", {"INSERT INTO t VALUES ('a;b')"}},
        {"INSERT INTO t VALUES ('it''s; ok');", {"INSERT INTO t VALUES ('it''s; ok')"}},
        {"INSERT INTO t VALUES ('x\\';y');", {"INSERT INTO t VALUES ('x\\';y')"}},
        {"CREATE TABLE `a;b` (x INT);", {"CREATE TABLE `a;b` (x INT)"}},
        {"-- note; here\nA;", {"A"}},
        {"/* a; b */ A; B", {"A", "B"}},
        {"A -- trailing; comment\n;", {"A"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitStatements(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST(SchemaStep, filesComeInSubsystemOrderStartingWithTheShell) {
    const QStringList files = zitra::schema::schemaFiles();
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(files.first().endsWith(QLatin1String("-shell.sql"))) << files.first().toStdString();
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(files, sorted);
}

TEST(SchemaStep, applyingTwiceChangesNothing) {
    auto& db = zitra::testing::testDatabase();
    const auto before =
        db.rows(QStringLiteral("SELECT TABLE_NAME, COUNT(*) AS N FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() GROUP BY "
                               "TABLE_NAME ORDER BY TABLE_NAME"));
    const int companies = db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket")).toInt();
    zitra::schema::applySchema(db);
    const auto after =
        db.rows(QStringLiteral("SELECT TABLE_NAME, COUNT(*) AS N FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() GROUP BY "
                               "TABLE_NAME ORDER BY TABLE_NAME"));
    EXPECT_EQ(before, after);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket")).toInt(), companies);
}

TEST(SchemaStep, companyUserAndRightsTablesHaveTheirKeysAndExactFlags) {
    auto& db = zitra::testing::testDatabase();
    for (const char* table : {"sirket", "user", "yet", "yetkalip"}) {
        EXPECT_EQ(db.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = 'PRIMARY'"),
                            {QString::fromUtf8(table)})
                      .toInt(),
                  0 + (QByteArray(table) == "yet"    ? 3
                       : QByteArray(table) == "user" ? 2
                                                     : 1))
            << table;
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                       "DATABASE() AND TABLE_NAME = 'user'"))
                  .toInt(),
              38);
    // Only the exact word grants: a flag in small letters does not match "EVET".
    db.exec(QStringLiteral("UPDATE user SET stok = 'evet' WHERE SIRKOD = ? AND KODU = ?"),
            {QString::fromUtf8(zitra::testing::kCompany), QString::fromUtf8(zitra::testing::kAdminCode)});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE stok = 'EVET'")).toInt(), 0);
    db.exec(QStringLiteral("UPDATE user SET stok = 'EVET'"));
}

// A database made while the name keys were kept in the names' own character set gets the single-byte keys
// once, and the older key and its index are gone, with the cards and their names as they were.
TEST(SchemaStep, anOlderSearchKeyIsReplacedByTheSingleByteOne) {
    auto& db = zitra::testing::testDatabase();
    db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('ESK', 'E1', 'İĞNE')"));
    db.execStatic(
        QStringLiteral("ALTER TABLE stok ADD COLUMN ADI_ARAMA VARCHAR(200) AS (UPPER(ADI)) STORED INVISIBLE, "
                       "ADD INDEX ix_stok_adi_arama (SIRKOD, ADI_ARAMA)"));
    zitra::schema::applySchema(db);
    const auto keyColumns = [&] {
        QStringList columns;
        for (const auto& row : db.rows(QStringLiteral(
                 "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = 'stok' AND COLUMN_NAME LIKE 'ADI\\_%' ORDER BY COLUMN_NAME")))
            columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
        return columns;
    };
    EXPECT_EQ(keyColumns(), QStringList{QStringLiteral("ADI_ANAHTAR")});
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'stok' AND INDEX_NAME = 'ix_stok_adi_arama'"))
            .toInt(),
        0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADI_ANAHTAR FROM stok WHERE SIRKOD = 'ESK' AND KODU = 'E1'"))
                  .toString(),
              QStringLiteral("IGNE"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = 'ESK' AND KODU = 'E1'")).toString(),
        QString::fromUtf8("İĞNE"));
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = 'ESK'"));
}

TEST(SchemaStep, theKindColumnsOfAnOlderDatabaseAreWidenedKeepingTheirValues) {
    auto& db = zitra::testing::testDatabase();
    db.execStatic(
        QStringLiteral("ALTER TABLE stkfis MODIFY COLUMN TIP VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL"));
    db.execStatic(QStringLiteral(
        "ALTER TABLE cop MODIFY COLUMN ISLEMTURU VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL"));
    db.exec(QStringLiteral(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, TIP) VALUES ('ESK', 100, 1, 'KREDI KART')"));
    db.exec(QStringLiteral("INSERT INTO cop (SIRKOD, ISLEMTURU) VALUES ('ESK', '100')"));
    zitra::schema::applySchema(db);
    const auto columnType = [&](const char* table, const char* column) {
        return db
            .scalar(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                    {QString::fromLatin1(table), QString::fromLatin1(column)})
            .toString();
    };
    EXPECT_EQ(columnType("stkfis", "TIP"), QStringLiteral("varchar(20)"));
    EXPECT_EQ(columnType("cop", "ISLEMTURU"), QStringLiteral("varchar(10)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TIP FROM stkfis WHERE SIRKOD = 'ESK'")).toString(),
              QStringLiteral("KREDI KART"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTURU FROM cop WHERE SIRKOD = 'ESK'")).toString(),
              QStringLiteral("100"));
    db.exec(QStringLiteral("DELETE FROM stkfis WHERE SIRKOD = 'ESK'"));
    db.exec(QStringLiteral("DELETE FROM cop WHERE SIRKOD = 'ESK'"));
}

}  // namespace
