#pragma once

#include <QString>

#include "testing/test_database.h"

// What the cheque and note tests share: one copy for the folder, whose test files are compiled together.
namespace zitra::cheques::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace zitra::cheques::test
