#pragma once

#include <QString>

namespace zitra::planning {

// The message of a code entered as new that another user stored meanwhile; every definition card of the folder
// refuses with it.
inline QString codeTakenMessage() {
    return QStringLiteral("Bu Kod Daha Önce Kullanılmıştır");
}

}  // namespace zitra::planning
