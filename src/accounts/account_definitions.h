#pragma once

#include "code_forms/code_windows.h"

namespace zitra::accounts {

// Account types, groups, trade groups and sales representatives with their pick lists, and the region list.
code_forms::CodeWindows accountDefinitionWindows();

}  // namespace zitra::accounts
