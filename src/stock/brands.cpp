#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

// Pallet records copy a brand's name, not its code, so a brand is deleted without a usage check.
code_forms::CodeWindows brandWindows() {
    auto windows =
        mainGroupDesign({"Tmarkatanimi", "Marka / Cins  Tanımı", "marka", "Tmarkalistesi", "Marka Listesi"});
    windows.definitions[0].header = "MARKA / CİNS TANIMI";
    windows.definitions[0].gridColumns[1].caption = "Marka / Cins Adı";
    windows.pickLists[0].columns = {{"KODU", "Kodu"}, {"ADI", "Marka Listesi"}};
    return windows;
}

}  // namespace zitra::stock::code_tables
