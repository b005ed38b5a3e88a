/*
 * Compares the program's test database with the template it is copied from, and tries the helpers
 * that copy, reset and move databases. Structure is compared through the server's own CREATE TABLE
 * text and rows through table checksums. The tests that change tables work in scratch databases
 * named after the program's own database plus a suffix, and drop them at the end.
 */
#include "testing/test_database.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "db/server_databases.h"
#include "security/password_hash.h"
#include "testing/template_database.h"

using namespace zitra::testing;

namespace {

// The password is checked through `verifyPassword` and not by comparing texts, so the seed must
// store SIFRE in the form that function accepts.
TEST(TestDatabase, isSeededWithOneCompanyAndItsAdministrator) {
    auto& db = testDatabase();
    EXPECT_TRUE(testDatabaseName().startsWith(QLatin1String("t_")));
    EXPECT_EQ(db.databaseName(), testDatabaseName());
    const auto companies = db.rows(QStringLiteral("SELECT SIRKOD, ADI, PARA FROM sirket"));
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0].value("SIRKOD").toString(), QString::fromUtf8(kCompany));
    EXPECT_EQ(companies[0].value("ADI").toString(), QString::fromUtf8(kCompanyName));
    const auto users = db.rows(QStringLiteral("SELECT KODU, YETKI, SIFRE FROM user WHERE SIRKOD = ?"),
                               {QString::fromUtf8(kCompany)});
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].value("YETKI").toString(), QStringLiteral("A"));
    EXPECT_TRUE(zitra::security::verifyPassword(users[0].value("SIFRE").toString(),
                                                QString::fromUtf8(kAdminPassword)));
}

TEST(TestDatabase, aSecondConnectionSeesTheSameDatabase) {
    // The new text stays in `sirket` after this test. The comparison with the template below does
    // not mind, as it leaves the rows of `sirket` out.
    testDatabase().exec(QStringLiteral("UPDATE sirket SET ACIKLAMA = ?"), {QStringLiteral("görüldü")});
    auto other = openConnection(QStringLiteral("second"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT ACIKLAMA FROM sirket")).toString(),
              QStringLiteral("görüldü"));
}

// The copy must be the template exactly: a table made by CREATE TABLE ... LIKE keeps every column, key and
// option, and the reference rows come along, generated columns computed again by the server.
TEST(TestDatabase, isTheTemplateTableForTableWithItsReferenceRows) {
    auto& db = testDatabase();
    const QString source = templateDatabaseName();
    const QStringList tables = zitra::db::databaseTables(db, testDatabaseName());
    QStringList templateTables = zitra::db::databaseTables(db, source);
    // The template holds this one table more than its copies, so it is taken out before the lists
    // are compared.
    templateTables.removeAll(QStringLiteral("zitra_template_tables"));
    // Two empty lists would be equal too; this stops the test when the copy has hardly any tables,
    // before the loop passes with nothing to compare.
    ASSERT_GT(tables.size(), 100);
    EXPECT_EQ(tables, templateTables);
    const auto quoted = [](const QString& database, const QString& table) {
        return zitra::db::quoteIdentifier(database) + '.' + zitra::db::quoteIdentifier(table);
    };
    int withRows = 0;
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // The seed company and its administrator are this database's own (and so is their counter).
        const bool seeded = table == QLatin1String("sirket") || table == QLatin1String("user");
        // SHOW CREATE TABLE gives columns, keys and table options in one text, so a single
        // comparison covers them all.
        const auto create = [&](const QString& database) {
            QString text = db.rows(QStringLiteral("SHOW CREATE TABLE %1").arg(quoted(database, table)))
                               .at(0)
                               .value(QStringLiteral("Create Table"))
                               .toString();
            // Inserting the seed rows moves the counter of the copy on, which puts a part such as
            // " AUTO_INCREMENT=2" in its text that the template need not have.
            if (seeded)
                text.remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
            return text;
        };
        EXPECT_EQ(create(testDatabaseName()), create(source));
        // The seed rows exist only in the copy, so the checksums of these two tables would differ
        // rightly.
        if (seeded)
            continue;
        // The checksum is worked out by the server from the rows, so a changed, lost or added
        // reference row shows without fetching either table.
        const auto checksum = [&](const QString& database) {
            return db.rows(QStringLiteral("CHECKSUM TABLE %1").arg(quoted(database, table)))
                .at(0)
                .value(QStringLiteral("Checksum"));
        };
        EXPECT_EQ(checksum(testDatabaseName()), checksum(source));
        // Adds one for each template table that has rows. Empty tables have equal checksums as
        // well, so without this count a template that had lost all its reference rows would still
        // pass.
        withRows +=
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(source, table))).toInt() > 0;
    }
    EXPECT_GT(withRows, 0);
}

// A database a program left changed is the template's copy again after the reset: rows added and reference
// rows removed, a column added, the next auto-increment value moved on, a table of its own.
TEST(TestDatabase, aDatabaseLeftChangedIsTheTemplateAgainAfterTheReset) {
    auto& db = testDatabase();
    const QString name = testDatabaseName() + QStringLiteral("_reset");
    const QString source = templateDatabaseName();
    // A copy of its own takes the damage, so the database the other tests use stays as it was.
    copyTemplateDatabase(privateServer(), name);
    const auto in = [&](const char* table) {
        return zitra::db::quoteIdentifier(name) + '.' +
               zitra::db::quoteIdentifier(QString::fromLatin1(table));
    };
    db.execStatic(
        QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES ('001', 'X', 'Y')").arg(in("stok")));
    db.execStatic(QStringLiteral("DELETE FROM %1").arg(in("etiket")));
    db.execStatic(QStringLiteral("ALTER TABLE %1 ADD COLUMN FAZLA INT").arg(in("ambar")));
    // The insert followed by the delete leaves the table empty but its counter moved on. The
    // checksum cannot show that; only the AUTO_INCREMENT part of the CREATE TABLE text can.
    db.execStatic(
        QStringLiteral("INSERT INTO %1 (SIRKOD, FIRKOD, BORC) VALUES ('001', 1, 10)").arg(in("carihareket")));
    db.execStatic(QStringLiteral("DELETE FROM %1").arg(in("carihareket")));
    // The template has no such table, so the comparison of the table lists shows whether the reset
    // removed it.
    db.execStatic(QStringLiteral("CREATE TABLE %1 (x INT)").arg(in("kendi_tablom")));

    resetToTemplate(privateServer(), name);

    QStringList tables = zitra::db::databaseTables(db, source);
    tables.removeAll(QStringLiteral("zitra_template_tables"));
    EXPECT_EQ(zitra::db::databaseTables(db, name), tables);
    const auto quoted = [](const QString& database, const QString& table) {
        return zitra::db::quoteIdentifier(database) + '.' + zitra::db::quoteIdentifier(table);
    };
    // Every table is compared, `sirket` and `user` included, and the AUTO_INCREMENT part is left
    // in the text, because a reset database holds no seed rows and its counters must be back as
    // well.
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const auto create = [&](const QString& database) {
            return db.rows(QStringLiteral("SHOW CREATE TABLE %1").arg(quoted(database, table)))
                .at(0)
                .value(QStringLiteral("Create Table"));
        };
        const auto checksum = [&](const QString& database) {
            return db.rows(QStringLiteral("CHECKSUM TABLE %1").arg(quoted(database, table)))
                .at(0)
                .value(QStringLiteral("Checksum"));
        };
        EXPECT_EQ(create(name), create(source));
        EXPECT_EQ(checksum(name), checksum(source));
    }
    dropDatabaseQuickly(privateServer(), name);
}

// What a broken run left is moved out of the pool's way, rows and all, leaving its database without tables.
TEST(TestDatabase, keptTablesMoveToADatabaseOfTheirOwn) {
    auto& db = testDatabase();
    const QString name = testDatabaseName() + QStringLiteral("_move");
    const QString kept = name + QStringLiteral("_kept");
    // A run that ended midway may have left either database behind, and CREATE DATABASE would then
    // fail. `kept` is not created here, so `moveTables` has to make it.
    for (const QString& database : {name, kept}) zitra::db::dropDatabaseIfExists(db, database);
    db.execStatic(QStringLiteral("CREATE DATABASE %1").arg(zitra::db::quoteIdentifier(name)));
    db.execStatic(QStringLiteral("CREATE TABLE %1.`iz` (x INT)").arg(zitra::db::quoteIdentifier(name)));
    db.execStatic(QStringLiteral("INSERT INTO %1.`iz` VALUES (7)").arg(zitra::db::quoteIdentifier(name)));

    moveTables(privateServer(), name, kept);

    EXPECT_TRUE(zitra::db::databaseTables(db, name).isEmpty());
    // Reading the 7 back shows that the row moved with its table, not just the table's definition.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT x FROM %1.`iz`").arg(zitra::db::quoteIdentifier(kept))).toInt(), 7);
    for (const QString& database : {name, kept}) zitra::db::dropDatabaseIfExists(db, database);
}

}  // namespace
