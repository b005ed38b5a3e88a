/*
 * Exercises the rules around administrators against a real test database: who may log in, which
 * users and companies may not be removed or changed, and how the first administrator comes into
 * being. AdministratorsTest trims the tables to the seed and installs the small rights template
 * before each test. AdministratorRulesTest builds on it and recreates company 001 and its one
 * administrator, so its tests start from a known count of one. The tests share one database, so
 * what one leaves behind is there for the next SetUp to deal with.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <array>
#include <optional>
#include <thread>
#include <vector>

#include "admin/administrators.h"
#include "admin/companies.h"
#include "admin/refusal.h"
#include "admin/rights_store.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "security/password_hash.h"
#include "testing/test_database.h"

namespace zitra::admin {
namespace {

// The small template gives the rights tests a known set of rows. resetToSeed() only deletes, so it
// does not bring back a company or user that an earlier test removed.
class AdministratorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::resetToSeed();
        fixtures::writeSmallTemplate(db);
    }
    // Leaves the database as the first start expects it, without users or companies. The template
    // written by SetUp stays, and the new administrator's rights are copied from it.
    void removeEveryone() {
        db.execStatic(QStringLiteral("DELETE FROM user"));
        db.execStatic(QStringLiteral("DELETE FROM sirket"));
    }
    // A complete and valid set; tests change single members of it, so a refusal can be traced to
    // that one change.
    FirstStart entries() {
        return {QStringLiteral("010"),    QStringLiteral("Limon A.Ş."), QStringLiteral("1"),
                QStringLiteral("Kurucu"), QStringLiteral("gizli-1"),    QStringLiteral("gizli-1")};
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(AdministratorsTest, onlyAUserOfRoleAWithTheRightPasswordIsLetIn) {
    User clerk = newUser("001", "2");
    clerk.name = QStringLiteral("Memur");
    clerk.role = QStringLiteral("S");
    saveUser(db, clerk, QStringLiteral("memur"));

    // Each refused row fails for a reason of its own: a wrong password, an empty one, a correct
    // password with role S, a code that does not exist, and the right code and password under
    // another company.
    const struct {
        const char* company;
        const char* code;
        const char* password;
        AdministratorLogin result;
    } cases[] = {
        {"001", "1", zitra::testing::kAdminPassword, AdministratorLogin::Accepted},
        {"001", "1", "yanlış", AdministratorLogin::Refused},
        {"001", "1", "", AdministratorLogin::Refused},
        {"001", "2", "memur", AdministratorLogin::Refused},
        {"001", "9", "", AdministratorLogin::Refused},
        {"002", "1", zitra::testing::kAdminPassword, AdministratorLogin::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.password);
        EXPECT_EQ(checkAdministrator(db, c.company, c.code, QString::fromUtf8(c.password)), c.result);
    }
    // One answer for both, so the login does not tell which codes are administrators.
    EXPECT_EQ(administratorLoginMessage(checkAdministrator(db, "001", "2", "memur")),
              administratorLoginMessage(checkAdministrator(db, "001", "1", "yanlış")));
}

// An empty stored password must not count as equal to an empty typed one, so "" is refused just
// like the two wrong texts.
TEST_F(AdministratorsTest, anAdministratorWithoutAStoredPasswordCannotLogInWithAnEmptyOne) {
    db.execStatic(
        QStringLiteral("UPDATE user SET SIFRE = ''"));  // a row written before passwords were required
    for (const char* typed : {"", "yönetici değil", "x"})
        EXPECT_EQ(checkAdministrator(db, "001", "1", QString::fromUtf8(typed)), AdministratorLogin::Refused)
            << typed;
}

// Company 001 with one administrator, "1", whatever earlier tests left.
class AdministratorRulesTest : public AdministratorsTest {
  protected:
    void SetUp() override {
        AdministratorsTest::SetUp();
        // Removing every user first also drops an administrator whose role or password an earlier
        // test changed; the one stored below then has known values.
        db.execStatic(QStringLiteral("DELETE FROM user"));
        if (!findCompany(db, "001")) {
            Company company = newCompany("001");
            company.values["ADI"] = QStringLiteral("Limon");
            saveCompany(db, company);
        }
        storedUser(zitra::testing::kAdminCode, "A", QString::fromUtf8(zitra::testing::kAdminPassword));
    }
    // Returns the object it saved, so that a test can change a member and save the same user
    // again.
    User storedUser(const char* code, const char* role, const QString& password) {
        User user = newUser("001", QString::fromLatin1(code));
        user.name = QStringLiteral("Kullanıcı ") + QString::fromLatin1(code);
        user.role = QString::fromLatin1(role);
        saveUser(db, user, password);
        return user;
    }
    // Reads the column directly, which lets a test see whether a save kept, replaced or emptied
    // the stored password.
    QString storedHash(const char* code) {
        return db
            .scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = '001' AND KODU = ?"),
                    {QString::fromLatin1(code)})
            .toString();
    }
    // A missing user gives "(yok)", so the comparison fails with a readable value instead of
    // dereferencing an empty optional.
    QString role(const char* code) {
        const auto user = findUser(db, "001", QString::fromLatin1(code));
        return user ? user->role : QStringLiteral("(yok)");
    }
};

TEST_F(AdministratorRulesTest, aUserOfRoleANeedsAPassword) {
    User fresh = newUser("001", "5");
    fresh.name = QStringLiteral("Yeni");
    fresh.role = kAdministratorRole;
    EXPECT_THROW(saveUser(db, fresh), Refusal);
    EXPECT_FALSE(findUser(db, "001", "5"));

    // User 6 starts without a password, which role S allows. The promotion to A is therefore
    // refused until a password comes with it, and the role read back in between shows that the
    // refused save changed nothing.
    User clerk = storedUser("6", "S", {});
    clerk.role = kAdministratorRole;
    EXPECT_THROW(saveUser(db, clerk), Refusal) << "promoted without a password";
    EXPECT_EQ(role("6"), QStringLiteral("S"));
    saveUser(db, clerk, QStringLiteral("memur-6"));
    EXPECT_EQ(role("6"), kAdministratorRole);

    // A stored password is kept by an empty entry, and cannot be emptied through the password change.
    const QString before = storedHash("6");
    clerk.name = QStringLiteral("Adı değişti");
    saveUser(db, clerk);
    EXPECT_EQ(storedHash("6"), before);
    EXPECT_THROW(setPassword(db, "001", "6", {}), Refusal);
    EXPECT_EQ(storedHash("6"), before);

    storedUser("7", "N", QStringLiteral("n-7"));
    setPassword(db, "001", "7", {});  // others may still be left without one
    EXPECT_EQ(storedHash("7"), QString());
}

// Deleting the administrator and changing his role are two ways to the same end, so both are tried
// while he is the only one and again once there is a second.
TEST_F(AdministratorRulesTest, theLastAdministratorCannotBeDeletedOrDemoted) {
    User admin = *findUser(db, "001", QString::fromUtf8(zitra::testing::kAdminCode));
    EXPECT_THROW(deleteUser(db, admin), Refusal);
    admin.role = QStringLiteral("S");
    EXPECT_THROW(saveUser(db, admin), Refusal);
    EXPECT_EQ(role(zitra::testing::kAdminCode), kAdministratorRole);

    // With a second administrator either may go, but not both.
    storedUser("8", "A", QStringLiteral("ikinci"));
    // The object still carries role S from the refused save above. The same call passes now
    // because user 8 is an administrator too, and that makes 8 the last one, whose deletion is
    // refused next.
    saveUser(db, admin);
    EXPECT_EQ(role(zitra::testing::kAdminCode), QStringLiteral("S"));
    EXPECT_THROW(deleteUser(db, *findUser(db, "001", "8")), Refusal);
    deleteUser(db, admin);  // no longer an administrator
    EXPECT_TRUE(administratorExists(db));
    EXPECT_EQ(role("8"), kAdministratorRole);
}

// A company goes only while a user of role "A" is left in another company that exists: the login offers no
// other, so without one nobody could administer the database again.
TEST_F(AdministratorRulesTest, theCompanyOfTheLastAdministratorsCannotBeDeleted) {
    const QString refusal =
        QStringLiteral("Şirket silinemez: başka bir şirkette yönetici (\"A\" yetkili kullanıcı) kalmıyor !");
    const struct {
        const char* name;
        const char* deleted;
        // Users added beside administrator 1 of company 001: company, code, role.
        std::vector<std::array<const char*, 3>> users;
        bool refused;
    } cases[] = {
        {"the only administrator's company", "001", {}, true},
        {"a company without an administrator", "002", {}, false},
        {"another administrator in another company", "001", {{"002", "5", "A"}}, false},
        {"a second administrator in the same company", "001", {{"001", "5", "A"}}, true},
        {"only a clerk in another company", "001", {{"002", "5", "S"}}, true},
        {"an administrator of a company deleted before", "001", {{"ZZZ", "5", "A"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: its added users all have code 5 and go here, company 002 is
        // dropped and created anew, and company 001 is written again if that case deleted it.
        db.exec(QStringLiteral("DELETE FROM user WHERE KODU <> ?"),
                {QString::fromUtf8(zitra::testing::kAdminCode)});
        db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD <> '001'"));
        if (!findCompany(db, "001")) {
            Company company = newCompany("001");
            company.values["ADI"] = QStringLiteral("Limon");
            saveCompany(db, company);
        }
        Company other = newCompany("002");
        other.values["ADI"] = QStringLiteral("Portakal");
        saveCompany(db, other);
        for (const auto& [company, code, role] : c.users) {
            User user = newUser(QString::fromLatin1(company), QString::fromLatin1(code));
            user.name = QStringLiteral("Kullanıcı");
            user.role = QString::fromLatin1(role);
            saveUser(db, user, QStringLiteral("şifre-5"));
        }
        const Company deleted = *findCompany(db, QString::fromLatin1(c.deleted));
        if (c.refused) {
            // Caught by hand rather than with EXPECT_THROW, because the message has to be compared
            // as well. ADD_FAILURE is reached only if deleteCompany() returns without refusing.
            try {
                deleteCompany(db, deleted);
                ADD_FAILURE() << "deleted";
            } catch (const Refusal& error) {
                EXPECT_EQ(error.message(), refusal);
            }
        } else {
            deleteCompany(db, deleted);
        }
        // The company must still be there exactly when the deletion was refused, so one comparison
        // covers both outcomes.
        EXPECT_EQ(findCompany(db, QString::fromLatin1(c.deleted)).has_value(), c.refused);
    }
}

// Two windows deleting the two companies that hold an administrator each: the second waits for the first
// and then finds no other administrator's company left.
TEST_F(AdministratorRulesTest, twoCompaniesOfTheLastAdministratorsDeletedAtOnceLeaveOne) {
    Company other = newCompany("002");
    other.values["ADI"] = QStringLiteral("Portakal");
    saveCompany(db, other);
    User second = newUser("002", "5");
    second.name = QStringLiteral("İkinci");
    second.role = kAdministratorRole;
    saveUser(db, second, QStringLiteral("ikinci"));
    const Company first = *findCompany(db, "001");

    // The deletion of 002 stays uncommitted on a connection of its own, so the other window meets
    // a change that is not yet decided.
    auto window = zitra::testing::openConnection(QStringLiteral("company_delete_other"));
    window->execStatic(QStringLiteral("START TRANSACTION"));
    window->exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD = '002'"));
    std::optional<QString> refused;
    // The thread opens its own connection, since a transaction belongs to one connection and the
    // wait arises only between two. It writes refused, which the test reads only after join(), so
    // the two never touch it at the same time.
    std::thread deleting([&] {
        auto own = zitra::testing::openConnection(QStringLiteral("company_delete_waiting"));
        try {
            deleteCompany(*own, first);
        } catch (const Refusal& error) {
            refused = error.message();
        }
    });
    // Gives the thread time to reach deleteCompany() while the deletion of 002 is still open; the
    // commit then lets it go on and find that 001 holds the last administrator.
    QThread::msleep(300);
    window->execStatic(QStringLiteral("COMMIT"));
    deleting.join();
    EXPECT_TRUE(refused.has_value());
    EXPECT_TRUE(findCompany(db, "001"));
    EXPECT_FALSE(findCompany(db, "002"));
}

TEST_F(AdministratorsTest, theFirstStartIsOfferedOnlyWhileNoAdministratorExists) {
    EXPECT_TRUE(administratorExists(db));
    // Turning every user into a clerk removes the administrators but keeps the rows, so user 1 of
    // company 001 still stands in the way of the clashing first start below.
    db.execStatic(QStringLiteral("UPDATE user SET YETKI = 'S'"));
    EXPECT_FALSE(administratorExists(db));
    FirstStart clash = entries();
    clash.companyCode = QStringLiteral("001");
    EXPECT_THROW(createFirstAdministrator(db, clash), db::DbError) << "company 001 has user 1 already";

    removeEveryone();
    EXPECT_FALSE(administratorExists(db));
    createFirstAdministrator(db, entries());
    EXPECT_TRUE(administratorExists(db));

    // Once there, a second bootstrap is refused and writes nothing.
    FirstStart again = entries();
    // A new company code rules out a clash of keys, so the refusal can only come from the
    // administrator who exists by now. The missing company 011 shows that nothing was left half
    // written.
    again.companyCode = QStringLiteral("011");
    EXPECT_THROW(createFirstAdministrator(db, again), db::DbError);
    EXPECT_FALSE(findCompany(db, "011"));
}

TEST_F(AdministratorsTest, theFirstStartWritesTheCompanyTheAdministratorAndEveryRight) {
    removeEveryone();
    createFirstAdministrator(db, entries());

    const auto company = findCompany(db, "010");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->value("ADI"), QStringLiteral("Limon A.Ş."));
    // Neither this value nor PARA is among the entries, so both come from the defaults a new
    // company is given.
    EXPECT_EQ(company->value("STOKKODUKONTROL"), QStringLiteral("KOD"));
    EXPECT_EQ(company->value("PARA"), QStringLiteral("TL"));

    const auto admin = findUser(db, "010", "1");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->role, QStringLiteral("A"));
    EXPECT_EQ(admin->name, QStringLiteral("Kurucu"));
    EXPECT_EQ(admin->flags.value("kasa"), QStringLiteral("EVET"));
    EXPECT_EQ(checkAdministrator(db, "010", "1", QStringLiteral("gizli-1")), AdministratorLogin::Accepted);

    const auto rows = userRightsRows(db, "010", 1);
    // All 11 template rows are copied, hidden ones included: the 9 visible ones are granted, while
    // N1 and Gizli1 are not.
    EXPECT_EQ(rows.size(), fixtures::smallTemplate().size());
    for (const RightsRow& row : rows) EXPECT_EQ(row.state, row.visible == 1 ? kGranted : kNotGranted);
}

// Every case spoils one thing in the valid entries and names a part of the expected message. The
// same entries then go straight to createFirstAdministrator(), which must refuse them too and not
// rely on the dialog having called checkFirstStart().
TEST_F(AdministratorsTest, theFirstStartRefusesIncompleteEntries) {
    struct Case {
        const char* what;
        void (*change)(FirstStart&);
        const char* message;
    };
    // Some values are close to valid ones: a name of two spaces counts as missing, "1234" is one
    // character over the limit of 3, and "01" is refused although 1 is in range. Both passwords
    // are cleared together, so that case tests the missing password and not the mismatch.
    const Case cases[] = {
        {"no company code", [](FirstStart& e) { e.companyCode.clear(); }, "Lütfen Bir Şirket Kodu Giriniz."},
        {"a long company code", [](FirstStart& e) { e.companyCode = "1234"; }, "en çok 3 karakter"},
        {"no company name", [](FirstStart& e) { e.companyName = "  "; }, "Lütfen Şirket Adını Giriniz."},
        {"code 0", [](FirstStart& e) { e.adminCode = "0"; }, "Kullanıcı Kodu Sıfır yada boş olamaz !"},
        {"code 01", [](FirstStart& e) { e.adminCode = "01"; }, "1 ile 32767"},
        {"no name", [](FirstStart& e) { e.adminName.clear(); }, "Kullanıcı adını giriniz!"},
        {"no password", [](FirstStart& e) { e.password = e.passwordAgain = QString(); }, "şifre giriniz"},
        {"passwords differ", [](FirstStart& e) { e.passwordAgain = "gizli-2"; }, "aynı değil"},
    };
    // Without this the existing administrator alone would make every creation fail, whatever the
    // entries.
    removeEveryone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStart e = entries();
        c.change(e);
        EXPECT_TRUE(checkFirstStart(e).contains(QString::fromUtf8(c.message)))
            << checkFirstStart(e).toStdString();
        EXPECT_THROW(createFirstAdministrator(db, e), db::DbError);
    }
    // The unchanged entries pass, so the refusals above come from the single changes. The empty
    // tables checked next show that none of the refused attempts wrote a company or an
    // administrator.
    EXPECT_TRUE(checkFirstStart(entries()).isEmpty());
    EXPECT_FALSE(administratorExists(db));
    EXPECT_TRUE(listCompanies(db).empty());
}

}  // namespace
}  // namespace zitra::admin
