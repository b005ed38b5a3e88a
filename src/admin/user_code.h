#pragma once

#include <QString>
#include <optional>

namespace zitra::admin {

enum class UserCodeCheck {
    Valid,
    EmptyOrZero,
    // Not a whole number from 1 to 32767 written plainly: a sign, a blank or a leading zero would let two
    // codes
    // ("7" and "07") share one number in the rights table and overwrite each other's rights.
    NotPlainNumber,
};

UserCodeCheck checkUserCode(const QString& code);
// The message that refuses the code; empty for a valid one.
QString userCodeMessage(UserCodeCheck check);
// The number under which the rights table keeps the user; nothing when the code is not valid.
std::optional<int> userNumber(const QString& code);

}  // namespace zitra::admin
