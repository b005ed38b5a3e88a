/*
 * Collects the window declarations of six stock code-table families and registers them with the
 * given registry, one family after another.
 */
#include "stock/code_tables.h"

#include "stock/code_tables_windows.h"

namespace zitra::stock {

void registerCodeTableForms(session::FormRegistry& registry) {
    using namespace code_tables;
    for (const auto& windows : {groupWindows(), warehouseWindows(), departmentWindows(), unitWindows(),
                                brandWindows(), packagingWindows()})
        code_forms::registerCodeWindows(registry, windows);
}

}  // namespace zitra::stock
