#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

// Packed pallets copy a packaging type's code, and codes are numbered highest + 1, so a type still on
// pallets is not deleted: the next new type would take its code over.
code_forms::CodeWindows packagingWindows() {
    auto windows =
        mainGroupDesign({"Tmodeltanimi", "Ambalaj Tür Tanımı", "model", "Tmodellistesi", "Model Listesi"});
    windows.definitions[0].gridColumns[1].caption = "Ambalaj Türü";
    windows.definitions[0].usages = {
        {"kantargirispalet", {"SATICIKODU"}, "`FISTUR` = 20", "Palet Kayıtları"},
        {"yuklenenpaletler", {"SATICIKODU"}, "`FISTUR` = 20", "Yüklenen Paletler"}};
    windows.pickLists[0].columns = {{"KODU", "Kodu"}, {"ADI", "Model Listesi"}};
    return windows;
}

}  // namespace zitra::stock::code_tables
