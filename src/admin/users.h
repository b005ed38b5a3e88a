#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::admin {

// One row of `user` as the user form edits it; the stored password never leaves the database layer.
struct User {
    QString company;
    QString code;
    QString name;
    QString role;
    QMap<QString, QString> flags;  // flag column -> "EVET", "HAYIR" or empty
    bool stored = false;
    QVariant counter;  // the change counter the row had when it was read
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
// the database would get another role. The row then holds `mark` as its change counter (db::saveMark); a
// stored row changed or deleted by another window since it was read is neither written over nor inserted
// again (db::StaleWindow, nothing written).
void saveUser(db::Database& db, User& user, const QString& newPassword = {}, qlonglong mark = db::saveMark());
// Where a save of the user is read back from (db::OneRowSave).
db::RowPlace userPlace(const QString& company, const QString& code);
// Removes the user row only; the user's rights rows stay. Refused for the last user of role "A"; a row
// changed by another window since it was read is not removed (db::StaleWindow).
void deleteUser(db::Database& db, const User& user);

// Sets the password (hashed with a fresh salt); an empty one leaves the user without a password, which is
// refused (Refusal) for a user of role "A".
void setPassword(db::Database& db, const QString& company, const QString& code, const QString& newPassword);
// False also when there is no such user.
bool passwordMatches(db::Database& db, const QString& company, const QString& code, const QString& typed);

}  // namespace zitra::admin
