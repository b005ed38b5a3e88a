#pragma once

#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kProducerRegisterClass = "Tmustahsiltanimi";
inline constexpr const char* kProducerPickListClass = "Tmustahsillistesi";

// "Müstahsil Tanımı" and the modal "Kayıtlı Müstahsil Listesi".
void registerProducerRegister(session::FormRegistry& registry);

}  // namespace zitra::orchard
