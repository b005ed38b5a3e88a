/*
 * Pins down what hashPassword() and verifyPassword() promise their callers: the form of the stored
 * text, a fresh salt for each hash, and what happens when the stored value is empty or is no hash
 * at all.
 */
#include "security/password_hash.h"

#include <gtest/gtest.h>

using zitra::security::hashPassword;
using zitra::security::verifyPassword;

TEST(PasswordHash, storesAHashThatVerifiesOnlyTheSamePassword) {
    const QString stored = hashPassword(QStringLiteral("gizli Şifre"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(stored.contains(QLatin1String("gizli")));
    EXPECT_LE(stored.size(), 255);
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("gizli Şifre")));
    // Differs from the stored password only in the case of one letter, so a check that folded case
    // would fail here.
    EXPECT_FALSE(verifyPassword(stored, QStringLiteral("gizli şifre")));
    EXPECT_FALSE(verifyPassword(stored, QString()));
}

TEST(PasswordHash, saltsEveryHash) {
    // Equal passwords give different texts, so a password can only be checked through
    // verifyPassword(), not by hashing it again and comparing.
    EXPECT_NE(hashPassword(QStringLiteral("1234")), hashPassword(QStringLiteral("1234")));
}

TEST(PasswordHash, emptyStoredValueMeansNoPassword) {
    EXPECT_TRUE(verifyPassword(QString(), QString()));
    EXPECT_FALSE(verifyPassword(QString(), QStringLiteral("x")));
}

TEST(PasswordHash, aStoredValueThatIsNotAHashNeverGrants) {
    // A row written by hand with the password itself must not let that password in.
    EXPECT_FALSE(verifyPassword(QStringLiteral("1234"), QStringLiteral("1234")));
}
