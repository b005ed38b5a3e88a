/*
 * Describes the warehouse screens as data over the table `ambar`: an editing window and a
 * searchable pick list, handed together to the shared code-form machinery.
 */
#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

code_forms::CodeWindows warehouseWindows() {
    code_forms::CodeDefinition window{
        .className = "TDEPO",
        .caption = "Depo / Ambar Tanımı",
        .table = "ambar",
        .codeLabel = "Kodu",
        .nameLabel = "Depo Adı",
        .gridColumns = {{"KODU", "Kodu"}, {"ADI", "Depo Adı"}},
        .entry = code_forms::EntryStyle::CodeFirst,
        .codeRule = code_forms::CodeRule::Typed,
        .nameCase = code_forms::NameCase::AsciiUpperOnLeave,
        .offerUndo = true,
        .messages = {.emptyName = "Depo Adı Alanı Boş", .emptyCode = "Kodu Alanı Boş"},
        .lookupDataset = "DepoT"};
    // Reads the same KODU and ADI columns as the window above, so a renamed column has to change
    // in both definitions.
    code_forms::PickListDefinition list{.className = "Tdepolist",
                                        .caption = "Depo / Ambar Listesi",
                                        .table = "ambar",
                                        .columns = {{"KODU", "Kodu"}, {"ADI", "Adı"}},
                                        .searchLabel = "Depo Adı",
                                        .search = code_forms::SearchMode::Locate,
                                        .order = {},
                                        .alternatingRows = true};
    // The braces fill the result by position: the empty second pair must stay, or the list would
    // land in the wrong member.
    return {{window}, {}, {list}};
}

}  // namespace zitra::stock::code_tables
