#pragma once

#include <QString>

namespace zitra::security {

// A user's password is stored as a salted Argon2id string, never as itself.
QString hashPassword(const QString& password);

// An empty stored value means the user has no password: only an empty entry is accepted then.
bool verifyPassword(const QString& stored, const QString& typed);

}  // namespace zitra::security
