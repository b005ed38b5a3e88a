#pragma once

#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kCampaignCardClass = "TKampanya";

void registerCampaignForm(session::FormRegistry& registry);

}  // namespace zitra::stock
