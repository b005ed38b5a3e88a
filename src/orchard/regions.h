#pragma once

#include "code_forms/code_windows.h"

namespace zitra::orchard {

inline constexpr const char* kRegionDefinitionClass = "Tbolge";
inline constexpr const char* kRegionPickListClass = "Tbolgesozlesme";
inline constexpr const char* kContractPickListClass = "Tsozlesmelistesi";

// "Bölge Tanımı" and "Bölge Listesi": regions with their transport and service prices.
code_forms::CodeWindows regionWindows();
// "Bahçe Sözleşmeleri": the contract pick list, searched by account, product or orchard name.
code_forms::PickListDefinition contractPickList();

}  // namespace zitra::orchard
