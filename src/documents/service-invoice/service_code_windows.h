#pragma once

#include "code_forms/code_windows.h"

namespace zitra::documents {

// The service groups' definition window and pick list, and the service cards' pick list.
code_forms::CodeWindows serviceCodeWindows();

}  // namespace zitra::documents
