// The stock pick list's search as the list runs it when typing pauses: the list's statement for the search
// kind and text, limited to the first page the grid shows (the rest is read as the grid scrolls).
#include <stdexcept>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "stock/stock_list_declarations.h"
#include "stock_bench.h"
#include "support/bench_context.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

void registerSearch(const std::string& work, int kind, const QString& typed) {
    const browse::BrowseDeclaration list = stock::stockPickListDeclaration();
    addWork(
        {work, stockSizes().label.toStdString(), 40}, [](benchmark::State&) { seedStockDatabase(); },
        [list, kind, typed] {
            const browse::Statement statement =
                browse::searchStatement(list, benchCompany(), kind, typed, browse::RowsModel::kFirstPage);
            const std::vector<QVariantMap> rows = benchDatabase().rows(statement.sql, statement.params);
            if (rows.empty())
                throw std::runtime_error("the search found no seeded card");
        });
}

}  // namespace

void registerPickList() {
    // Kinds as the list offers them: 0 "Adı", 1 "Kodu".
    registerSearch("stock pick list search by name", 0, QStringLiteral("PORTAKAL WAS"));
    registerSearch("stock pick list search by code", 1, QStringLiteral("S0001"));
}

}  // namespace zitra::bench
