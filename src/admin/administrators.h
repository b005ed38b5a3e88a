#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::admin {

// True while some company has a user of role "A": from then on the program asks for one of them, and the
// first start is no longer offered.
bool administratorExists(db::Database& db);

enum class AdministratorLogin { Accepted, Refused };

// A user of role "A" of the company whose password matches; an empty password is never accepted. A code that
// is not an administrator's is refused like a wrong password, after as much work, so the answer does not tell
// which codes are administrators.
AdministratorLogin checkAdministrator(db::Database& db, const QString& company, const QString& code,
                                      const QString& password);
QString administratorLoginMessage(AdministratorLogin result);

// What the first start asks for: the first company and its administrator.
struct FirstStart {
    QString companyCode;
    QString companyName;
    QString adminCode;
    QString adminName;
    QString password;
    QString passwordAgain;
};

// The first thing wrong with the entries, or empty when they can be written.
QString checkFirstStart(const FirstStart& entries);

// In one transaction: the company with the defaults of a new company (an existing row of that code is kept),
// the administrator with role "A", the ten default flags and the password, and the administrator's rights
// copied from the rights template with every shown item granted. Refused (DbError) once an administrator
// exists, so a second run can never add a way in.
void createFirstAdministrator(db::Database& db, const FirstStart& entries);

}  // namespace zitra::admin
