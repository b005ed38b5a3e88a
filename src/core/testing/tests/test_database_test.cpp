#include "testing/test_database.h"

#include <gtest/gtest.h>

#include "security/password_hash.h"

using namespace zitra::testing;

namespace {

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
    testDatabase().exec(QStringLiteral("UPDATE sirket SET ACIKLAMA = ?"), {QStringLiteral("görüldü")});
    auto other = openConnection(QStringLiteral("second"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT ACIKLAMA FROM sirket")).toString(),
              QStringLiteral("görüldü"));
}

}  // namespace
