#pragma once

#include "code_forms/code_windows.h"

namespace zitra::accounting {

inline constexpr const char* kAccountPickListClass = "Thesappalanilistesi";
inline constexpr const char* kCardAccountPickListClass = "THesapPlaniListesi";

// The account list every window that needs an account code opens: any row closes it with OK.
code_forms::PickListDefinition accountPickList();
// The account card's own list of linked accounts: a row without a name answers No.
code_forms::PickListDefinition cardAccountPickList();

// The chart's pick lists, registered by their class names.
code_forms::CodeWindows chartWindows();

}  // namespace zitra::accounting
