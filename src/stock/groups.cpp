/*
 * Builds the window and pick-list definitions of the three stock group levels as plain data.
 * `mainGroupDesign` makes the base; the main level adds its usages and lookup dataset, while the
 * sub and detail levels go through `childGroupDesign`, which overwrites what differs.
 * `groupWindows()` joins them in the order main, sub, detail. The helpers address `definitions[0]`
 * and `pickLists[0]`, so the base design must hold at least one of each.
 */
#include "stock/code_tables_windows.h"

namespace zitra::stock::code_tables {

using code_forms::CodeWindows;
using code_forms::ParentBox;
using code_forms::UsageCheck;

namespace {

// The values are positional and must follow the field order of `ParentBox`. The fifth stays empty
// for a main group, where the sub-group box of the detail level names `ANAGRUPKODU`. Only the
// order differs by caller: sub groups pass "KODU", detail groups an empty string.
ParentBox mainGroupBox(const QString& order) {
    return {"anaGrup", "Ana Grup", "grup", order, {}, "ANAGRUPKODU", "ANAGRUPADI", "Ana Grup Seçmediniz"};
}

// Group codes are numbered highest + 1: a deleted code still in use would be handed to the next new group,
// which would silently take over the cards and lines that carry it.
UsageCheck usedBy(const char* table, const char* column, const char* place) {
    return {table, {column}, {}, place};
}

CodeWindows mainGroups() {
    CodeWindows windows =
        mainGroupDesign({"Tstokgrup", "Ana Stok Grup Tanımı", "grup", "Tgrupl", "Ana Stok Grup Listesi"});
    // Cards, both lower levels and stock lines carry a main group's code, hence four checks.
    // Another table that stores the code needs its own entry here, or a code in use there could be
    // deleted.
    windows.definitions[0].usages = {usedBy("stok", "GRUPKODU", "Stok Kartları"),
                                     usedBy("altgrup", "ANAGRUPKODU", "Alt Gruplar"),
                                     usedBy("detaygrup", "ANAGRUPKODU", "Detay Gruplar"),
                                     usedBy("stkdet", "STOKGRUPKODU", "Stok Hareketleri")};
    // Set on the finished design and not in `mainGroupDesign`, so the sub and detail levels, which
    // start from the same base, do not get it.
    windows.definitions[0].lookupDataset = "GRUPT";
    return windows;
}

// Sub and detail groups: the main-group design with parent boxes, opened in code order.
CodeWindows childGroupDesign(const DesignNames& names, const QList<ParentBox>& parents,
                             const QList<code_forms::GridColumn>& gridColumns,
                             const QList<code_forms::GridColumn>& listColumns,
                             const QList<UsageCheck>& usages, const QString& exportName) {
    // Whatever is not overwritten below stays as in the main design: the name label, the saved
    // order `ADI`, the delete caption, the empty-name message and the list's search label.
    CodeWindows windows = mainGroupDesign(names);
    auto& window = windows.definitions[0];
    window.gridColumns = gridColumns;
    window.openOrder = "KODU";
    window.parents = parents;
    window.usages = usages;
    window.exportName = exportName;
    auto& list = windows.pickLists[0];
    list.columns = listColumns;
    // Adds to the columns the list already returns, in the order of `parents`: a detail group adds
    // `ANAGRUPKODU`, then `ALTGRUPKODU`, though its list shows only the parents' names.
    for (const ParentBox& parent : parents) list.returned << parent.codeColumn;
    return windows;
}

// The digit at the end of a column tells the level: `GRUPKODU` holds the main group, `GRUPKODU1`
// the sub group and `GRUPKODU2` the detail group, and `STOKGRUPKODU` follows the same pattern. A
// usage check with the wrong digit would compare codes of another level.
CodeWindows subGroups() {
    return childGroupDesign(
        {"Tstokgrupalt", "Alt Stok Grup Tanımı", "altgrup", "Taltgrupl", "Alt Stok Grup Listesi"},
        {mainGroupBox("KODU")},
        {{"ANAGRUPKODU", "A.Kodu"}, {"ANAGRUPADI", "Ana Grup"}, {"KODU", "Kodu"}, {"ADI", "Adı"}},
        {{"ANAGRUPADI", "Ana Grup Adı"}, {"KODU", "Kodu"}, {"ADI", "Alt Grup Adı"}},
        {usedBy("stok", "GRUPKODU1", "Stok Kartları"), usedBy("detaygrup", "ALTGRUPKODU", "Detay Gruplar"),
         usedBy("stkdet", "STOKGRUPKODU1", "Stok Hareketleri")},
        "ALT STOK GRUP TANIMI");
}

CodeWindows detailGroups() {
    const ParentBox subGroupBox{"altGrup",     "Alt Grup",    "altgrup",    "ADI",
                                "ANAGRUPKODU", "ALTGRUPKODU", "ALTGRUPADI", "Alt Grup Seçmediniz"};
    // The main-group box comes before the sub-group box, and the columns returned by the pick list
    // take over this order.
    CodeWindows windows = childGroupDesign(
        {"Tstokgrupdetay", "Detay Stok Grup Tanımı", "detaygrup", "Tdetaygrupl", "Detay Stok Grup Listesi"},
        {mainGroupBox({}), subGroupBox},
        {{"ANAGRUPADI", "Ana Grup"}, {"ALTGRUPADI", "Alt Grup Adı"}, {"KODU", "Kodu"}, {"ADI", "Adı"}},
        {{"ANAGRUPADI", "Ana Grup"}, {"ALTGRUPADI", "Alt Grup"}, {"KODU", "Kodu"}, {"ADI", "Detay Grup"}},
        {usedBy("stok", "GRUPKODU2", "Stok Kartları"), usedBy("stkdet", "STOKGRUPKODU2", "Stok Hareketleri")},
        "DETAY STOK  GRUP TANIMI");
    // Has to follow `childGroupDesign`, which leaves the main design's "Açıklama Alanı Boş" in
    // place; sub groups keep that text.
    windows.definitions[0].messages.emptyName = "Detay Grup Adı Alanı Boş";
    return windows;
}

}  // namespace

// The caller gives only class names, captions and the table; the labels are those of a main group,
// and a level that needs others replaces them afterwards. Fields not named here keep their
// defaults.
CodeWindows mainGroupDesign(const DesignNames& names) {
    code_forms::CodeDefinition window{.className = names.windowClass,
                                      .caption = names.windowCaption,
                                      .table = names.table,
                                      .nameLabel = "Kodu Adı",
                                      .gridColumns = {{"KODU", "Kodu"}, {"ADI", "Grup Adı"}},
                                      .savedOrder = "ADI",
                                      .deleteCaption = "Sil ",
                                      .messages = {.emptyName = "Açıklama Alanı Boş"},
                                      .exportName = "ANA STOK GRUP  TANIMI"};
    code_forms::PickListDefinition list{.className = names.listClass,
                                        .caption = names.listCaption,
                                        .table = names.table,
                                        .columns = {{"KODU", "Grup Kodu"}, {"ADI", "Ana Grup Adı"}},
                                        .searchLabel = "Grup Adı"};
    return {{window}, {}, {list}};
}

CodeWindows groupWindows() {
    CodeWindows windows;
    for (const CodeWindows& level : {mainGroups(), subGroups(), detailGroups()}) {
        // Just these two lists are joined. The middle part of `CodeWindows`, left empty by
        // `mainGroupDesign`, would be lost here if a level filled it.
        windows.definitions += level.definitions;
        windows.pickLists += level.pickLists;
    }
    return windows;
}

}  // namespace zitra::stock::code_tables
