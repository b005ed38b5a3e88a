/*
 * Decides who may enter the administration program and writes the very first administrator.
 * administratorExists chooses between the two ways in: checkAdministrator compares a typed
 * password with the stored hash, while createFirstAdministrator validates the entries and then
 * writes company, user and rights together. Both ways depend on the same role value,
 * kAdministratorRole, in the YETKI column of `user`.
 */
#include "admin/administrators.h"

#include "admin/companies.h"
#include "admin/rights_store.h"
#include "admin/user_code.h"
#include "admin/users.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "security/password_hash.h"
#include "shell/rights_template.h"

namespace zitra::admin {

bool administratorExists(db::Database& db) {
    return db::anyRow(db, QStringLiteral("user WHERE YETKI = ?"), {kAdministratorRole});
}

AdministratorLogin checkAdministrator(db::Database& db, const QString& company, const QString& code,
                                      const QString& password) {
    if (password.isEmpty())
        return AdministratorLogin::Refused;
    const auto rows = db.rows(QStringLiteral("SELECT YETKI, SIFRE FROM user WHERE SIRKOD = ? AND KODU = ?"),
                              {company, code});
    const bool administrator =
        !rows.empty() && rows.front().value(QStringLiteral("YETKI")).toString() == kAdministratorRole;
    const QString stored = administrator ? rows.front().value(QStringLiteral("SIFRE")).toString() : QString();
    // Without a stored hash the typed text is checked against a stand-in, so a refusal takes as long whoever
    // asked.
    static const QString standIn = security::hashPassword(QStringLiteral("yönetici değil"));
    const bool matches = security::verifyPassword(stored.isEmpty() ? standIn : stored, password);
    return administrator && !stored.isEmpty() && matches ? AdministratorLogin::Accepted
                                                         : AdministratorLogin::Refused;
}

QString administratorLoginMessage(AdministratorLogin result) {
    if (result == AdministratorLogin::Accepted)
        return QStringLiteral("Şifre Doğruladı");
    return QStringLiteral(
        "Kullanıcı Kodu ya da Şifre Hatalı! Bu programa yalnız \"A\" yetkili kullanıcılar şifreleriyle "
        "girebilir.");
}

QString checkFirstStart(const FirstStart& entries) {
    if (entries.companyCode.trimmed().isEmpty())
        return QStringLiteral("Lütfen Bir Şirket Kodu Giriniz.");
    // The length counts typed spaces as well, because the code is passed on untrimmed: " AB " has
    // four characters and is refused, although only two are letters.
    if (entries.companyCode.size() > kCompanyCodeLength)
        return QStringLiteral("Şirket Kodu en çok 3 karakter olabilir.");
    if (entries.companyName.trimmed().isEmpty())
        return QStringLiteral("Lütfen Şirket Adını Giriniz.");
    if (const UserCodeCheck check = checkUserCode(entries.adminCode); check != UserCodeCheck::Valid)
        return userCodeMessage(check);
    if (entries.adminName.trimmed().isEmpty())
        return QStringLiteral("Kullanıcı adını giriniz!");
    if (entries.password.isEmpty())
        return QStringLiteral("Yönetici için bir şifre giriniz !");
    if (entries.password != entries.passwordAgain)
        return QStringLiteral("Girilen iki şifre aynı değil !");
    return {};
}

// The entries are checked again here, so a caller that skipped checkFirstStart gets a DbError
// before anything is written.
void createFirstAdministrator(db::Database& db, const FirstStart& entries) {
    if (const QString problem = checkFirstStart(entries); !problem.isEmpty())
        throw db::DbError(problem);
    db::Transaction transaction(db);
    // Asked again inside the transaction, since the answer that opened the first-start dialog may
    // be outdated by the time the user confirms it.
    if (db::anyRow(db, QStringLiteral("user WHERE YETKI = ?"), {kAdministratorRole}, true))
        throw db::DbError(QStringLiteral("Bir yönetici zaten tanımlı; ilk kurulum yapılamaz."));
    if (!findCompany(db, entries.companyCode)) {
        Company company = newCompany(entries.companyCode);
        company.values[QStringLiteral("ADI")] = entries.companyName.trimmed();
        saveCompany(db, company);
    }
    // A database laid out by an older schema step may lack the template; without it the administrator would
    // get no rights and could not open the main program.
    shell::writeRightsTemplateIfEmpty(db);
    // The order matters: the template has to be filled before loadRights copies from it.
    User admin = newUser(entries.companyCode, entries.adminCode);
    admin.name = entries.adminName.trimmed();
    admin.role = kAdministratorRole;
    saveUser(db, admin, entries.password);
    // Dereferencing the number relies on checkUserCode having accepted the code in checkFirstStart
    // above.
    loadRights(db, entries.companyCode, *userNumber(entries.adminCode));
    transaction.commit();
}

}  // namespace zitra::admin
