/*
 * Checks the widths read from a live server's table definitions and the cutting of text to them.
 * Tables are created with known widths, then the lookups are compared with those numbers. The
 * second test puts a table of one name in two databases and asks both connections in turns, so a
 * width remembered for one must not answer for the other.
 */
#include "db/column_widths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "testing/test_database.h"

namespace {

using zitra::db::columnWidth;
using zitra::db::fitToColumn;

TEST(ColumnWidths, composedTextIsCutToItsColumnSoTheSaveIsNotRefused) {
    auto& db = zitra::testing::testDatabase();
    db.execStatic(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS widths (ACIKLAMA VARCHAR(10), NOTLAR TEXT, TUTAR DOUBLE)"));
    // The width counts characters; a type declared without a length, such as DOUBLE, gives 0.
    EXPECT_EQ(columnWidth(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA")), 10);
    EXPECT_EQ(columnWidth(db, QStringLiteral("WIDTHS"), QStringLiteral("TUTAR")), 0);
    const QString composed = QStringLiteral("Satış Faturası 12345");
    const QString fitted = fitToColumn(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA"), composed);
    // Ten characters are kept, though ı and ş each take two bytes in UTF-8: a cut by bytes would
    // end sooner.
    EXPECT_EQ(fitted, QStringLiteral("Satış Fatu"));
    db.exec(QStringLiteral("INSERT INTO widths (ACIKLAMA) VALUES (?)"), {fitted});
    EXPECT_EQ(fitToColumn(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA"), QStringLiteral("kısa")),
              QStringLiteral("kısa"));
    EXPECT_EQ(fitToColumn(db, QStringLiteral("widths"), QStringLiteral("NOTLAR"), composed), composed);
}

// A column is found by any spelling of its name, and each connection reads its own database's widths even
// when two databases hold a table of the same name, asked for in turns.
TEST(ColumnWidths, eachDatabaseGivesItsOwnTablesWidthsByAnySpellingOfTheName) {
    auto& db = zitra::testing::testDatabase();
    // A table left by a run that broke off would make the plain CREATE fail.
    db.execStatic(QStringLiteral("DROP TABLE IF EXISTS spelled"));
    db.execStatic(QStringLiteral("CREATE TABLE spelled (Kasiyer VARCHAR(7), ADI VARCHAR(12))"));
    // The process id keeps test programs running at once from dropping each other's database.
    const QString other = QStringLiteral("Zit_widths_%1").arg(QCoreApplication::applicationPid());
    db.execStatic(QStringLiteral("CREATE DATABASE %1").arg(zitra::db::quoteIdentifier(other)));
    db.execStatic(QStringLiteral("CREATE TABLE %1.spelled (Kasiyer VARCHAR(3), ADI VARCHAR(5))")
                      .arg(zitra::db::quoteIdentifier(other)));
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = other;
    {
        zitra::db::Database otherDb(settings, QStringLiteral("widths_other"));
        // The second round asks again after both databases have been read, when a remembered 7
        // could wrongly answer for 3.
        for (int round = 0; round < 2; ++round) {
            for (const char* name : {"Kasiyer", "KASIYER", "kasiyer"}) {
                EXPECT_EQ(columnWidth(db, QStringLiteral("spelled"), QString::fromLatin1(name)), 7) << name;
                EXPECT_EQ(columnWidth(otherDb, QStringLiteral("spelled"), QString::fromLatin1(name)), 3)
                    << name;
            }
            EXPECT_EQ(columnWidth(db, QStringLiteral("SPELLED"), QStringLiteral("ADI")), 12);
            EXPECT_EQ(columnWidth(otherDb, QStringLiteral("Spelled"), QStringLiteral("adi")), 5);
            EXPECT_EQ(zitra::db::columnType(otherDb, QStringLiteral("spelled"), QStringLiteral("ADI")),
                      QStringLiteral("varchar(5)"));
            // Width 0 alone does not tell a missing column from one without a length; the empty
            // type is checked too.
            EXPECT_EQ(columnWidth(db, QStringLiteral("spelled"), QStringLiteral("YOK")), 0);
            EXPECT_TRUE(
                zitra::db::columnType(db, QStringLiteral("spelled"), QStringLiteral("YOK")).isEmpty());
        }
    }
    db.execStatic(QStringLiteral("DROP DATABASE %1").arg(zitra::db::quoteIdentifier(other)));
    db.execStatic(QStringLiteral("DROP TABLE spelled"));
}

}  // namespace
