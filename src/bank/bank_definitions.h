#pragma once

#include "code_forms/code_windows.h"

namespace zitra::bank {

// The banks ("Banka Tanımı") and account types ("Banka Hesap Türü Tanımı"), their pick lists, and the list of
// the company's bank accounts ("Banka Hesap  Listesi") every bank code field opens.
code_forms::CodeWindows bankDefinitionWindows();

}  // namespace zitra::bank
