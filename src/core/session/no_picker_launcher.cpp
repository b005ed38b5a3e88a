/*
 * Answers every pick with nullopt at once, ignoring both arguments.
 */
#include "session/no_picker_launcher.h"

namespace zitra::session {

std::optional<QVariantMap> NoPickerLauncher::pick(const QString&, const std::any&) {
    return std::nullopt;
}

}  // namespace zitra::session
