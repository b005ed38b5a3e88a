#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::admin {

// One row of `user` as the user form edits it; the stored password never leaves the database layer.
struct User {
    QString company;
    QString code;
    QString name;
    QString role;
    QMap<QString, QString> flags;  // flag column -> "EVET", "HAYIR" or empty
    bool stored = false;
};

inline const QString kAdministratorRole = QStringLiteral("A");

// A started row: the first ten flags "EVET", everything else empty.
User newUser(const QString& company = {}, const QString& code = {});

std::optional<User> findUser(db::Database& db, const QString& company, const QString& code);
// Every user, or those of one company, ordered by company then code.
std::vector<User> listUsers(db::Database& db, const std::optional<QString>& company = std::nullopt);

// Inserts a started row or updates a stored one in one transaction. A non-empty `newPassword` replaces the
// stored password by its hash; an empty one keeps it (a new row then has none). Refused (Refusal, nothing
// written) when a user of role "A" would be left without a password, or when the last user of role "A" in
// the database would get another role.
void saveUser(db::Database& db, User& user, const QString& newPassword = {});
// Removes the user row only; the user's rights rows stay. Refused for the last user of role "A".
void deleteUser(db::Database& db, const QString& company, const QString& code);

// Sets the password (hashed with a fresh salt); an empty one leaves the user without a password, which is
// refused (Refusal) for a user of role "A".
void setPassword(db::Database& db, const QString& company, const QString& code, const QString& newPassword);
// False also when there is no such user.
bool passwordMatches(db::Database& db, const QString& company, const QString& code, const QString& typed);

}  // namespace zitra::admin
