// The programs' database user, whose password every workstation's settings file holds, is no server
// administrator: it works on the suite's own databases and nowhere else.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "db/database.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;

namespace {

TEST(ServerUser, cannotReadTheServersOwnTables) {
    auto& db = zitra::testing::testDatabase();
    for (const char* sql : {"SELECT COUNT(*) FROM mysql.user", "SELECT COUNT(*) FROM mysql.global_priv",
                            "SELECT COUNT(*) FROM mysql.db"}) {
        try {
            db.scalar(QString::fromLatin1(sql));
            ADD_FAILURE() << sql << " was allowed";
        } catch (const DbError& error) {
            EXPECT_EQ(error.nativeCode(), "1142") << sql << ": " << error.message().toStdString();
        }
    }
}

TEST(ServerUser, holdsNoGrantOptionAndNothingServerWide) {
    auto& db = zitra::testing::testDatabase();
    const auto grants = db.rows(QStringLiteral("SHOW GRANTS FOR CURRENT_USER()"));
    ASSERT_FALSE(grants.empty());
    for (const auto& row : grants) {
        const QString grant = row.first().toString();
        EXPECT_FALSE(grant.contains("GRANT OPTION")) << grant.toStdString();
        if (grant.contains(" ON *.* ")) {
            EXPECT_TRUE(grant.startsWith("GRANT USAGE ON *.*")) << grant.toStdString();
        }
    }
    EXPECT_THROW(db.execStatic(QStringLiteral("CREATE USER 'zitra_probe'@'localhost'")), DbError);
    EXPECT_THROW(db.execStatic(QStringLiteral("CREATE DATABASE other_probe")), DbError);
}

TEST(ServerUser, canCreateTheNextYearlyDatabaseAndWorkInIt) {
    // What the year-end tool does: a new yearly database (and its copy without carry-over) made by the
    // programs' own user.
    // Never a real year's name, so a yearly database of this working copy is never touched.
    const QString year = QStringLiteral("Zit_probe_%1").arg(QCoreApplication::applicationPid());
    auto& db = zitra::testing::testDatabase();
    for (const QString& name : {year, year + QStringLiteral("_DevirsizYedek")}) {
        db.execStatic(QStringLiteral("CREATE DATABASE %1").arg(zitra::db::quoteIdentifier(name)));
        db.execStatic(QStringLiteral("CREATE TABLE %1.kur (KODU INT)").arg(zitra::db::quoteIdentifier(name)));
        db.exec(QStringLiteral("INSERT INTO %1.kur VALUES (?)").arg(zitra::db::quoteIdentifier(name)), {1});
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.kur").arg(zitra::db::quoteIdentifier(name)))
                .toInt(),
            1);
        db.execStatic(QStringLiteral("DROP DATABASE %1").arg(zitra::db::quoteIdentifier(name)));
    }
}

}  // namespace
