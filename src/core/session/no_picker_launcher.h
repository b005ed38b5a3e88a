#pragma once

#include "session/picker_launcher.h"

namespace zitra::session {

// Stands in until the pick lists exist: every pick ends as if the user closed the list without choosing.
class NoPickerLauncher : public PickerLauncher {
  public:
    std::optional<QVariantMap> pick(const QString& className, const std::any& request) override;
};

}  // namespace zitra::session
