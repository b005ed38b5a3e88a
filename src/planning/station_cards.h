#pragma once

#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kStationCardClass = "Tisistasyonlaritanimi";
inline constexpr const char* kToolCardClass = "Turetimaractanimlari";
inline constexpr const char* kRouteCardClass = "Trotatanimi";

// The work station, production tool and production route editors, by their class names. A request of a
// QVariantMap holding the code column opens the editor on that row ("Düzenle"); any other request opens
// it empty.
void registerStationCards(session::FormRegistry& registry);

}  // namespace zitra::planning
