#pragma once

#include <QString>
#include <vector>

namespace zitra::admin {

// A toolbar flag of `user`: its column and the caption the user form shows it under.
struct UserFlag {
    const char* column;
    const char* caption;
};

// The 32 flag columns in column order; the first kMainButtonFlagCount form the group of the main window's
// top buttons and are "EVET" in a new row, the rest are empty.
const std::vector<UserFlag>& userFlags();
inline constexpr int kMainButtonFlagCount = 10;

inline const QString kYes = QStringLiteral("EVET");
inline const QString kNo = QStringLiteral("HAYIR");

}  // namespace zitra::admin
