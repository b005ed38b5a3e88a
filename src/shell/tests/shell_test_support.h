#pragma once

#include <QString>

#include "testing/test_database.h"

// What the shell's tests share: one copy for the folder, whose test files are compiled together.
namespace zitra::shell::test {

inline const QString kCompany = QString::fromLatin1(zitra::testing::kCompany);

}  // namespace zitra::shell::test
