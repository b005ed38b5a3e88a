/*
 * Tests the record functions behind the administration windows without any window: companies,
 * users, passwords and the check of user codes. Most tests save through these functions and then
 * read the table with plain SQL, so a mistake shared by saving and loading cannot hide.
 * RecordsTest resets the database before each test because rows are written to shared tables. The
 * user code test needs no database and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include "admin/companies.h"
#include "admin/user_code.h"
#include "admin/user_flags.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "security/password_hash.h"
#include "testing/test_database.h"

namespace zitra::admin {
namespace {

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { fixtures::resetToSeed(); }
    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(RecordsTest, aNewCompanySavedWithCodeAndNameGetsTheDefaults) {
    Company company = newCompany(QStringLiteral("ABCD"));
    EXPECT_EQ(company.code, QStringLiteral("ABC"));  // the code keeps three characters
    company.values[QStringLiteral("ADI")] = QStringLiteral("Portakal Ltd.");
    saveCompany(db, company);

    // newCompany cut ABCD to ABC, so the row is looked for under the short code; reading it by SQL
    // shows the columns as stored.
    const auto row = db.rows(QStringLiteral("SELECT * FROM sirket WHERE SIRKOD = 'ABC'"));
    ASSERT_EQ(row.size(), 1u);
    const QVariantMap& r = row.front();
    EXPECT_EQ(r.value("ADI").toString(), QStringLiteral("Portakal Ltd."));
    EXPECT_EQ(r.value("STOKKODUKONTROL").toString(), QStringLiteral("KOD"));
    EXPECT_EQ(r.value("FATURACIKTISI").toString(), QStringLiteral("LAZER"));
    EXPECT_EQ(r.value("PARA").toString(), QStringLiteral("TL"));
    // These six switches are stored as the word HAYIR and not left empty.
    for (const char* flag : {"FORMAT", "STOKUYARI", "CEKSENETUYARI", "USER", "KASASTOK", "SSKNO"})
        EXPECT_EQ(r.value(flag).toString(), QStringLiteral("HAYIR")) << flag;
    // toString() gives an empty string for NULL as well as for empty text, so this check accepts
    // either.
    for (const char* empty : {"TELEFON", "ADRES", "VERGINO", "ACIKLAMA"})
        EXPECT_EQ(r.value(empty).toString(), QString()) << empty;
}

TEST_F(RecordsTest, companiesAreFoundByTheirExactCodeUpdatedAndDeletedAlone) {
    Company company = newCompany(QStringLiteral("ABC"));
    company.values[QStringLiteral("ADI")] = QStringLiteral("Büyük");
    saveCompany(db, company);
    // The comparison is case-sensitive: abc does not find ABC.
    EXPECT_FALSE(findCompany(db, QStringLiteral("abc")));

    auto found = findCompany(db, QStringLiteral("ABC"));
    ASSERT_TRUE(found);
    // stored marks a record that was read from the table. Saving such a record changes its row,
    // whereas a record begun with newCompany is inserted, which is why saving twin below fails.
    EXPECT_TRUE(found->stored);
    found->values[QStringLiteral("SEHIR")] = QStringLiteral("Mersin");
    saveCompany(db, *found);
    EXPECT_EQ(findCompany(db, QStringLiteral("ABC"))->value(QStringLiteral("SEHIR")),
              QStringLiteral("Mersin"));

    // A started row with a code that exists is refused by the database, not written over the other.
    Company twin = newCompany(QStringLiteral("ABC"));
    twin.values[QStringLiteral("ADI")] = QStringLiteral("İkiz");
    EXPECT_THROW(saveCompany(db, twin), db::DbError);
    // After the refused insert the first company still has its own name, so nothing was
    // overwritten on the way to the exception.
    EXPECT_EQ(findCompany(db, QStringLiteral("ABC"))->value(QStringLiteral("ADI")), QStringLiteral("Büyük"));

    // The user belongs to the company about to be deleted and has to outlive it.
    User user = newUser(QStringLiteral("ABC"), QStringLiteral("5"));
    user.name = QStringLiteral("Ayşe");
    saveUser(db, user);
    deleteCompany(db, *findCompany(db, QStringLiteral("ABC")));
    EXPECT_FALSE(findCompany(db, QStringLiteral("ABC")));
    EXPECT_TRUE(findUser(db, QStringLiteral("ABC"), QStringLiteral("5")));
}

TEST_F(RecordsTest, aNewUserHasExactlyTheTenButtonFlagsSet) {
    User user = newUser(QStringLiteral("001"), QStringLiteral("7"));
    user.name = QStringLiteral("Mehmet");
    saveUser(db, user);

    const QVariantMap row =
        db.rows(QStringLiteral("SELECT * FROM user WHERE SIRKOD = '001' AND KODU = '7'")).front();
    // Ten of the 32 flags start as EVET. The other 22 are stored empty, not as HAYIR as with the
    // company's switches.
    const QStringList yes = {"cari",      "stok", "alis",   "satis",      "perakendeiade",
                             "perakende", "fis",  "ekstre", "borcalacak", "kasa"};
    // Pins the size of the list, so that a flag added or lost is noticed here and the loop below
    // covers the full set.
    ASSERT_EQ(userFlags().size(), 32u);
    for (const UserFlag& flag : userFlags()) {
        const QString column = QString::fromLatin1(flag.column);
        EXPECT_EQ(row.value(column).toString(), yes.contains(column) ? QStringLiteral("EVET") : QString())
            << flag.column;
    }
    // saveUser was called without a password, so SIFRE stays empty; the role is not filled in
    // either.
    EXPECT_EQ(row.value("SIFRE").toString(), QString());
    EXPECT_EQ(row.value("YETKI").toString(), QString());
}

TEST_F(RecordsTest, aPasswordSetHereVerifiesAndTheOldOneNoLongerDoes) {
    User user = newUser(QStringLiteral("001"), QStringLiteral("8"));
    user.name = QStringLiteral("Fatma");
    saveUser(db, user, QStringLiteral("eski-şifre"));
    // Reads the column itself, because passwordMatches would not show whether the password is kept
    // as plain text. What is stored must not contain the typed word but must still verify against
    // it.
    const QString stored =
        db.scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = '001' AND KODU = '8'")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("eski")));
    EXPECT_TRUE(security::verifyPassword(stored, QStringLiteral("eski-şifre")));

    // Saving the user again with an empty password field keeps the stored one.
    user.name = QStringLiteral("Fatma Y.");
    saveUser(db, user);
    EXPECT_TRUE(passwordMatches(db, "001", "8", QStringLiteral("eski-şifre")));

    // setPassword replaces the password without asking for the old one; in the password window
    // that confirmation is the form's task.
    setPassword(db, "001", "8", QStringLiteral("yeni"));
    const QString after =
        db.scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = '001' AND KODU = '8'")).toString();
    EXPECT_TRUE(security::verifyPassword(after, QStringLiteral("yeni")));
    EXPECT_FALSE(security::verifyPassword(after, QStringLiteral("eski-şifre")));

    // An empty new password leaves the user without one: only an empty entry passes.
    setPassword(db, "001", "8", QString());
    EXPECT_TRUE(passwordMatches(db, "001", "8", QString()));
    EXPECT_FALSE(passwordMatches(db, "001", "8", QStringLiteral("yeni")));
    // An empty entry passes for user 8, who has no password, but not for user 99, who does not
    // exist: a missing user never counts as one without a password.
    EXPECT_FALSE(passwordMatches(db, "001", "99", QString()));
    // Setting a password for an unknown user throws, so a caller cannot take it for saved.
    EXPECT_THROW(setPassword(db, "001", "99", QStringLiteral("x")), db::DbError);
}

TEST_F(RecordsTest, deletingAUserLeavesTheRightsRows) {
    User user = newUser(QStringLiteral("001"), QStringLiteral("9"));
    user.name = QStringLiteral("Ali");
    saveUser(db, user);
    // The rights row is inserted by hand, so the test does not depend on rights being created
    // elsewhere. The yet table names the user by number, 9, while the user record has the text
    // code "9".
    db.exec(
        QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM) VALUES ('001', 9, 'Cari1', 2)"));
    deleteUser(db, *findUser(db, "001", "9"));
    EXPECT_FALSE(findUser(db, "001", "9"));
    // Only the user record goes; its rights row stays in yet under the same number.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE KULLANICI = 9")).toInt(), 1);
}

TEST(UserCodeTest, onlyPlainWholeNumbersFromOneTo32767AreCodes) {
    // Empty and "0" share one result because they share one message. Everything else that is not a
    // plain number from 1 to 32767 is NotPlainNumber: "00" and "07" for the leading zero, "32768"
    // for its size, and "٣" because it is a digit outside 0 to 9.
    const struct {
        const char* code;
        UserCodeCheck check;
    } cases[] = {
        {"", UserCodeCheck::EmptyOrZero},
        {"0", UserCodeCheck::EmptyOrZero},
        {"1", UserCodeCheck::Valid},
        {"7", UserCodeCheck::Valid},
        {"32767", UserCodeCheck::Valid},
        {"32768", UserCodeCheck::NotPlainNumber},
        {"07", UserCodeCheck::NotPlainNumber},
        {"00", UserCodeCheck::NotPlainNumber},
        {"+7", UserCodeCheck::NotPlainNumber},
        {"-7", UserCodeCheck::NotPlainNumber},
        {" 7", UserCodeCheck::NotPlainNumber},
        {"7 ", UserCodeCheck::NotPlainNumber},
        {"7a", UserCodeCheck::NotPlainNumber},
        {"1.5", UserCodeCheck::NotPlainNumber},
        {"100000", UserCodeCheck::NotPlainNumber},
        {"٣", UserCodeCheck::NotPlainNumber},
    };
    for (const auto& c : cases) {
        // Adds the code under test to a failure message, since all cases share the same two
        // checks.
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(checkUserCode(code), c.check);
        // userNumber must give a number exactly when checkUserCode says Valid, so a code that
        // passes the check can always be converted.
        EXPECT_EQ(userNumber(code).has_value(), c.check == UserCodeCheck::Valid);
    }
    EXPECT_EQ(userNumber(QStringLiteral("32767")), 32767);
    EXPECT_EQ(userCodeMessage(UserCodeCheck::EmptyOrZero),
              QStringLiteral("Kullanıcı Kodu Sıfır yada boş olamaz !"));
}

}  // namespace
}  // namespace zitra::admin
