/*
 * Builds the workplace and department pick lists from one shared definition, so the two differ in
 * class name, captions and table alone, and registers both with the form registry.
 */
#include "production/workplace_pick_lists.h"

namespace zitra::production {

namespace {

// The table needs KODU and ADI columns. The caption and search label are read as UTF-8 because
// they carry Turkish letters such as İ and ş, which Latin-1 decoding would garble.
code_forms::PickListDefinition codeNameList(const char* className, const char* caption, const char* table,
                                            const char* searchLabel) {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(className);
    d.caption = QString::fromUtf8(caption);
    d.table = QString::fromLatin1(table);
    d.columns = {{"KODU", "Kodu"}, {"ADI", "Adı"}};
    d.searchLabel = QString::fromUtf8(searchLabel);
    d.search = code_forms::SearchMode::Locate;
    // Rows come in code order, although the search label asks for a name.
    d.order = QStringLiteral("KODU");
    d.alternatingRows = true;
    return d;
}

}  // namespace

code_forms::PickListDefinition workplacePickList() {
    return codeNameList(kWorkplacePickListClass, "İş Yeri Listesi", "isyeritanimi", "İş Yeri Adı");
}

code_forms::PickListDefinition departmentPickList() {
    return codeNameList(kDepartmentPickListClass, "Bölüm Listesi", "bolumtanimi", "Bölüm Adı");
}

void registerWorkplacePickLists(session::FormRegistry& registry) {
    code_forms::CodeWindows windows;
    windows.pickLists = {workplacePickList(), departmentPickList()};
    code_forms::registerCodeWindows(registry, windows);
}

}  // namespace zitra::production
