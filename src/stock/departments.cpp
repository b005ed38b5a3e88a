#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

code_forms::CodeWindows departmentWindows() {
    code_forms::CodeWindows windows;
    windows.pickLists = {{.className = "Tdeplist",
                          .caption = "Stok Grup Listesi",
                          .table = "deprtman",
                          .columns = {{"ADI", "Stok Grup Adı"}},
                          .search = code_forms::SearchMode::Locate,
                          .order = "KODU"}};
    // The code is the row's key: a row without one cannot be stored, and the user is told so plainly.
    windows.grids = {
        {.className = "Tdepartman",
         .caption = "Departman Tanımı",
         .table = "deprtman",
         .columns = {{"KODU", "Departman Kodu", true}, {"ADI", "Departman Adı"}, {"KDV", "KDV Oranı"}},
         .newRowText = "Yeni bir satır eklemek için Tıklayınız",
         .missingKeyMessage = "Departman Kodu Boş",
         .lookupDataset = "dep"}};
    return windows;
}

}  // namespace zitra::stock::code_tables
