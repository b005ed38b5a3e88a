#pragma once

#include "code_forms/code_windows.h"

namespace zitra::cash {

// "Kasa Tanımı", "Döviz Tür Tanımı" and the two cash-box pick lists, as code-window declarations on the data
// module's shared lists.
code_forms::CodeWindows cashDefinitionWindows();

}  // namespace zitra::cash
