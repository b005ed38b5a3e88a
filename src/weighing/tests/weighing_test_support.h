#pragma once

#include <QString>

#include "db/database.h"
#include "testing/test_database.h"

// What the weighing tests share: one copy for the folder, whose test files are compiled together.
namespace zitra::weighing::test {

inline const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);

inline db::Database& db() {
    return zitra::testing::testDatabase();
}

}  // namespace zitra::weighing::test
