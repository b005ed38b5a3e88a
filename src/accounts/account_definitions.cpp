/*
 * Builds the descriptions of four code definition windows and five pick lists as plain data;
 * nothing here opens a window or reads the database. One helper fills in what the definition
 * windows share and another does the same for the lists, then a function for each window, or a
 * block for each list, overwrites the fields where its table or wording differs.
 * accountDefinitionWindows gathers the results into the value its caller receives. No state is
 * kept, so each call builds everything anew.
 */
#include "accounts/account_definitions.h"
#include "shell/pick_list_classes.h"

namespace zitra::accounts {

using code_forms::CodeDefinition;
using code_forms::NameCase;
using code_forms::PickListDefinition;

namespace {

// Codes are typed, never proposed, so a deleted code is not handed on: no usage check guards a delete.
CodeDefinition definition(const char* className, const char* caption, const char* table,
                          const char* nameLabel, const char* emptyName, const char* lookup) {
    // Fields not named here, among them codeColumn, nameColumn and nameCase, keep the defaults of
    // CodeDefinition. Designated initializers must follow the order in which the struct declares
    // its members. Captions and labels go through fromUtf8 because they hold Turkish letters,
    // which fromLatin1 would garble; the table and lookup names are plain ASCII.
    return {.className = QString::fromUtf8(className),
            .caption = QString::fromUtf8(caption),
            .table = QString::fromLatin1(table),
            .codeLabel = QStringLiteral("Kodu"),
            .nameLabel = QString::fromUtf8(nameLabel),
            .gridColumns = {{"KODU", "Kodu"}, {"ADI", QString::fromUtf8(nameLabel)}},
            .openOrder = QStringLiteral("KODU"),
            .entry = code_forms::EntryStyle::CodeFirst,
            .codeRule = code_forms::CodeRule::Typed,
            .offerUndo = true,
            .deleteCaption = QStringLiteral("Sil "),
            .messages = {.emptyName = QString::fromUtf8(emptyName),
                         .emptyCode = QStringLiteral("Kodu Alanı Boş")},
            .deleteRoles = {QStringLiteral("S"), QStringLiteral("A")},
            .lookupDataset = QString::fromLatin1(lookup)};
}

CodeDefinition accountTypes() {
    CodeDefinition window = definition("Tcarihesaturutanimi", "Cari   Hesap Türü Tanımı", "hesapturu", "Adı",
                                       "Adı Alanı Boş", "HESAPTURUT");
    window.deleteCaption = QStringLiteral("Sil");
    return window;
}

CodeDefinition accountGroups() {
    CodeDefinition window = definition("Tfirmagrup", "Cari  Hesap Grup Tanımı", "fgrup", "Grup Adı",
                                       "Grup Adı Alanı Boş", "fgrup");
    // fgrup keeps its code in GRUP and its name in GRUPADI, so the column names, the grid and the
    // opening order must change together: the helper filled the last two with KODU and ADI.
    window.codeColumn = QStringLiteral("GRUP");
    window.nameColumn = QStringLiteral("GRUPADI");
    window.gridColumns = {{"GRUP", "Kodu"}, {"GRUPADI", "Grup Adı"}};
    window.openOrder = QStringLiteral("GRUP");
    return window;
}

CodeDefinition tradeGroups() {
    CodeDefinition window = definition("Tticarigrup", "Ticari İşlem Grup Tanımı", "ticarigrup", "Grup Adı",
                                       "Açıklama Alanı Boş", "TGRUP");
    window.nameCase = NameCase::AsciiUpperOnLeave;
    // Appended, so it stands third, after the code and name columns from the helper. Its field
    // name must match the alias given in extraSelect below.
    window.gridColumns.append(code_forms::GridColumn{"KULLANICI", "Kullanıcı"});
    // Looks up the name of the user whose code is in the row's USER column, within the same
    // company. LIMIT 1 keeps the subquery to a single value, since MySQL rejects a scalar subquery
    // that returns more rows; with no matching user the column is NULL.
    window.extraSelect = QStringLiteral(
        "(SELECT u.ADI FROM `user` u WHERE u.SIRKOD = t.SIRKOD AND u.KODU = t.USER LIMIT 1) AS KULLANICI");
    window.offerUndo = false;
    window.undoListedDisabled = true;
    window.closeChoiceWhenFilled = true;
    return window;
}

CodeDefinition representatives() {
    CodeDefinition window = definition("Tstctnm", "Müşteri Temsilcileri / Satış Elamanı Tanımı", "satici",
                                       "Adı", "Adı Alanı Boş", "SATICIT");
    window.nameCase = NameCase::AsTyped;
    window.offerUndo = true;
    return window;
}

// The class name is read as Latin-1, so it must stay ASCII. A list that sets nothing more shows
// KODU and ADI and keeps the PickListDefinition defaults for search, order and returned columns.
PickListDefinition list(const char* className, const char* caption, const char* table) {
    return {.className = QString::fromLatin1(className),
            .caption = QString::fromUtf8(caption),
            .table = QString::fromLatin1(table),
            .columns = {{"KODU", "Kodu"}, {"ADI", "Adı"}}};
}

QList<PickListDefinition> pickLists() {
    PickListDefinition types = list(shell::kAccountTypeListClass, "Cari Hesap Türü Listesi", "hesapturu");
    types.searchLabel = QStringLiteral("Cari Hesap Türü Ara");
    types.search = code_forms::SearchMode::Locate;

    PickListDefinition groups = list(shell::kAccountGroupListClass, "Cari Hesap Grup Listesi", "fgrup");
    groups.columns = {{"GRUPADI", "Grup Adı"}};
    // The grid shows the name alone, but the code is still handed back with it: picking a row
    // returns GRUP first, then GRUPADI.
    groups.returned = {QStringLiteral("GRUP"), QStringLiteral("GRUPADI")};
    groups.searchLabel = QStringLiteral("Ara");
    groups.searchColumn = QStringLiteral("GRUPADI");
    groups.codeColumn = QStringLiteral("GRUP");
    groups.search = code_forms::SearchMode::Locate;
    groups.order = QStringLiteral("GRUPADI");

    // Inside this function the local name hides the representatives() function above, which
    // describes the definition window on the same satici table.
    PickListDefinition representatives =
        list(shell::kRepresentativeListClass, "Müşteri Temsilcileri", "satici");
    PickListDefinition regions = list(shell::kRegionListClass, "Route / Bölge Listesi", "yerlesim");
    regions.order = QStringLiteral("KODU");

    PickListDefinition trade = list(shell::kTradeGroupListClass, "Ticari Hizmet Grubu", "ticarigrup");
    trade.columns = {{"ADI", "Grup Adı"}};
    trade.searchLabel = QStringLiteral("Grup Adı");
    return {types, groups, representatives, regions, trade};
}

}  // namespace

code_forms::CodeWindows accountDefinitionWindows() {
    // The middle member stays empty; the definition windows come first and the pick lists last.
    return {{accountTypes(), accountGroups(), tradeGroups(), representatives()}, {}, pickLists()};
}

}  // namespace zitra::accounts
