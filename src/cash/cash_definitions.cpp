/*
 * Describes the cash box and currency windows and two cash box pick lists as plain data;
 * registering them is left to the caller. twin() fills in what both definition windows share, and
 * each window's function then adjusts its own copy. cashDefinitionWindows() gathers the results
 * and builds a new set on every call, so a caller may add to what it gets.
 */
#include "cash/cash_definitions.h"

#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::cash {

using code_forms::CodeDefinition;
using code_forms::PickListDefinition;

namespace {

using text::s;

// Documents keep a cash box's code and a currency's name as they were; neither is checked for use before a
// delete, so a removed one simply stays on the documents that carry it.
CodeDefinition twin(const char* className, const char* caption, const char* table, const char* nameLabel,
                    const char* lookup) {
    // The name label serves both the entry field and the grid heading, so the two cannot drift
    // apart.
    return {.className = s(className),
            .caption = s(caption),
            .table = s(table),
            .codeLabel = s("Kodu"),
            .nameLabel = s(nameLabel),
            .gridColumns = {{"KODU", "Kodu"}, {"ADI", s(nameLabel)}},
            .openOrder = s("KODU"),
            .entry = code_forms::EntryStyle::CodeFirst,
            .codeRule = code_forms::CodeRule::Typed,
            .offerUndo = true,
            .closeChoiceWhenFilled = true,
            .messages = {.emptyCode = s("Kodu Alanı Boş")},
            .lookupDataset = s(lookup)};
}

CodeDefinition cashBoxes() {
    CodeDefinition window = twin("TKasatanimi", "Kasa Tanımı", "kasatnm", "Kasa Adı", "KASATANIMT");
    window.nameCase = code_forms::NameCase::TurkishUpper;
    window.messages.emptyName = s("Kasa Adı Alanı Boş");
    window.messages.emptyCodeOnSave = s("Kasa Kodu Alanı Boş");
    // Delete roles are set for cash boxes but not for currencies, which keep the default of the
    // declaration.
    window.deleteRoles = {s("S"), s("A")};
    return window;
}

CodeDefinition currencyTypes() {
    CodeDefinition window =
        twin("Tdovizturtanimi", "Döviz Tür Tanımı", "doviztur", "Döviz Cinsi", "DOVIZTURT");
    window.header = s("Döviz Kur Tanımı");
    window.nameCase = code_forms::NameCase::AsciiUpperOnLeave;
    window.messages.emptyName = s("Açıklama Alanı Boş");
    return window;
}

// The two lists show the same table in the same order and differ in class name and name heading
// alone.
PickListDefinition cashBoxList(const char* className, const char* nameCaption) {
    return {.className = s(className),
            .caption = s("Kasa Listesi"),
            .table = s("kasatnm"),
            .columns = {{"KODU", "Kodu"}, {"ADI", s(nameCaption)}},
            .order = s("KODU")};
}

}  // namespace

code_forms::CodeWindows cashDefinitionWindows() {
    return {.definitions = {cashBoxes(), currencyTypes()},
            .grids = {},
            .pickLists = {cashBoxList("Tkasa_listesi", "Adı"),
                          cashBoxList(shell::kCashBoxListClass, "Kasa Adı")}};
}

}  // namespace zitra::cash
