/*
 * Describes the windows for banks, bank account types and the lists from which banks, types and
 * accounts are picked. The functions only fill in declarations and run no query themselves. Two
 * code definitions share one builder, the three pick lists are written out singly, and
 * bankDefinitionWindows hands them over together.
 */
#include "bank/bank_definitions.h"

#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using code_forms::CodeDefinition;
using code_forms::PickListDefinition;
using text::s;

// Bank accounts keep the codes of their bank and type as they were: nothing is checked for use before a
// delete.
CodeDefinition definition(const char* className, const char* caption, const char* table, const char* code,
                          const char* name, const char* nameLabel, const char* emptyName) {
    // The code column serves as key, first grid column and opening order at once. For the banks,
    // "GRUP" and "GRUPADI" give a grid of GRUP under "Kodu" and GRUPADI under "Banka Adı".
    return {.className = s(className),
            .caption = s(caption),
            .table = s(table),
            .codeColumn = s(code),
            .nameColumn = s(name),
            .codeLabel = s("Kodu"),
            .nameLabel = s(nameLabel),
            .gridColumns = {{s(code), s("Kodu")}, {s(name), s(nameLabel)}},
            .openOrder = s(code),
            .entry = code_forms::EntryStyle::CodeFirst,
            .codeRule = code_forms::CodeRule::Typed,
            .nameCase = code_forms::NameCase::TurkishUpper,
            .offerUndo = true,
            .messages = {.emptyName = s(emptyName), .emptyCode = s("Kodu Alanı Boş")},
            .deleteRoles = {s("S"), s("A")}};
}

// KULADI is not read from `banka` but looked up through USER. The class name is the shared
// constant that the balance report's account range also names as its picker, and that range takes
// KODU, so KODU has to stay among the returned columns.
PickListDefinition bankAccounts() {
    return {.className = s(shell::kBankListClass),
            .caption = s("Banka Hesap  Listesi"),
            .table = s("banka"),
            .columns = {{s("KODU"), s("Kodu")},
                        {s("ADI"), s("Banka Adı")},
                        {s("SUBEKODU"), s("Şube Kodu")},
                        {s("SUBEADI"), s("Şube Adı")},
                        {s("HESAPNO"), s("Hesap No")},
                        {s("DOVIZCINSI"), s("Hesap Türü")},
                        {s("KULADI"), s("Kullanıcı")},
                        {s("SEHIR"), s("Şehir")}},
            .returned = {s("KODU"), s("ADI"), s("DOVIZCINSI")},
            .searchLabel = s("Banka Adı"),
            .addFormClass = s("TBanka"),
            .addCaption = s("Yeni Kayıt"),
            // "Kullanıcı": the name of the user who last saved the account.
            .nameColumns = {{s("KULADI"), s("USER"), s("user")}}};
}

// The code of a bank is in GRUP, so the code column is named explicitly. GRUP is returned though
// the list does not show it: the balance report's bank range takes its value from there.
PickListDefinition banks() {
    return {.className = s("Tbankaismi"),
            .caption = s("Banka Listesi"),
            .table = s("bankaana"),
            .columns = {{s("GRUPADI"), s("Banka Adı")}},
            .returned = {s("GRUP"), s("GRUPADI")},
            .searchLabel = s("Ara"),
            .searchColumn = s("GRUPADI"),
            .codeColumn = s("GRUP"),
            .order = {}};
}

// Picks from the same table that "Tbankahesapturutanimi" edits; the two share a caption, so the
// class name is what tells them apart.
PickListDefinition accountTypes() {
    return {.className = s("Tbankahesapturu"),
            .caption = s("Banka Hesap Türü Tanımı"),
            .table = s("bhesapturu"),
            .columns = {{s("KODU"), s("Kodu")}, {s("ADI"), s("Adı")}},
            .searchLabel = s("Cari Hesap Türü Ara"),
            .order = {}};
}

}  // namespace

code_forms::CodeWindows bankDefinitionWindows() {
    // Kept non-const, unlike the types below, because one setting differs from what the shared
    // builder gives.
    CodeDefinition bankNames = definition("Tbankalartanimi", "Banka Tanımı", "bankaana", "GRUP", "GRUPADI",
                                          "Banka Adı", "Banka Adı Alanı Boş");
    // The bank window lists "Geri Al" in its menu without running it; its button works.
    bankNames.undoListedDisabled = true;
    const CodeDefinition types = definition("Tbankahesapturutanimi", "Banka Hesap Türü Tanımı", "bhesapturu",
                                            "KODU", "ADI", "Adı", "Adı Alanı Boş");
    return {.definitions = {bankNames, types},
            .grids = {},
            .pickLists = {bankAccounts(), banks(), accountTypes()}};
}

}  // namespace zitra::bank
