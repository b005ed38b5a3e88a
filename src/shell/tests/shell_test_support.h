#pragma once

#include <QString>

#include "shell/rights_template.h"
#include "testing/test_database.h"

// What the shell's tests share: one copy for the folder, whose test files are compiled together.
namespace zitra::shell::test {

inline const QString kCompany = QString::fromLatin1(zitra::testing::kCompany);

// The test database holding the rights template the menu declaration gives, as the programs' schema step
// writes it. Each test that reads the template asks for it, so no test file's start-up changes what another
// file's tests find in their database.
inline db::Database& databaseWithRightsTemplate() {
    db::Database& db = zitra::testing::testDatabase();
    updateRightsTemplate(db);
    return db;
}

}  // namespace zitra::shell::test
