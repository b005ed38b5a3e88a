#pragma once

#include "session/form_registry.h"

namespace zitra::orchard {

inline constexpr const char* kContractEditorClass = "Tsozlesme";

// "Bahçe Sözleşme Tanımı": the orchard contract editor with its farmer-registry rows and attached files.
void registerContractEditor(session::FormRegistry& registry);

}  // namespace zitra::orchard
