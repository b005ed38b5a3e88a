#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

// The unit window is the warehouse window with a code that may not be 0, a delete right, a name emptied
// when a typed code is new, and the name of the user who last saved each unit.
code_forms::CodeWindows unitWindows() {
    auto windows = warehouseWindows();
    auto& window = windows.definitions[0];
    window.className = "TBIRIM";
    window.caption = "Stok Birim Tanımı";
    window.table = "birim";
    window.nameLabel = "Birim Adı";
    window.gridColumns = {{"KODU", "Kodu"}, {"ADI", "Birim Adı"}, {"KULLANICI", "Kullanıcı"}};
    window.extraSelect =
        "(SELECT u.`ADI` FROM `user` u WHERE u.`SIRKOD` = t.`SIRKOD` AND u.`KODU` = t.`USER` LIMIT 1) AS "
        "`KULLANICI`";
    window.codeRule = code_forms::CodeRule::TypedNonZero;
    window.clearNameWhenCodeNotFound = true;
    window.messages = {
        .emptyName = "Açıklama Alanı Boş", .emptyCode = "Kodu Alanı Boş", .zeroCode = "Kodu Alanı 0 olamaz"};
    window.deleteRoles = {"S", "A"};
    window.lookupDataset = "BIRIMT";

    auto& list = windows.pickLists[0];
    list = {.className = "Tbirim_listesi",
            .caption = "Birim Listesi",
            .table = "birim",
            .columns = {{"ADI", "Birim  Adı"}},
            .searchLabel = "Birim Adı",
            .search = code_forms::SearchMode::Locate,
            .order = {},
            .addFormClass = window.className};
    return windows;
}

}  // namespace zitra::stock::code_tables
