#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/totals_calc.h"

namespace zitra::documents {

// What a line's profit is taken on: its total with VAT ("LI"), its price without VAT ("SIZ"), or nothing (any
// other setting leaves the profit columns as they are).
enum class ProfitBasis { LineTotal, Price, None };

ProfitBasis profitBasisOf(const QString& setting);

// The program's profit setting (KARGOSTERIMI of `parametreler`); without a row there is none.
ProfitBasis storedProfitBasis(db::Database& db);

// How a member works out a line's profit: its basis, and whether the profit percent is kept beside it.
struct ProfitRule {
    ProfitBasis basis = ProfitBasis::Price;
    bool withPercent = false;
};

// The line's profit (KAR) and, when the rule keeps it, its percent (KARORANI) from the quantity, the price,
// the amount or the total, and the unit cost ALISFIYATI. The percent is 0 without a cost or a quantity.
void lineProfit(DocRow& line, const ProfitRule& rule);

// The footer's profit of a document's lines: the sum of each line's `basisColumn` (its total with VAT, or its
// amount) less its quantity times its unit cost; and the percent over the summed cost of the grand total
// ("LI") or the net ("SIZ"), 0 without a cost. Any other setting gives no percent (the footer keeps its own).
struct FooterProfit {
    double profit = 0;
    std::optional<double> percent;
};
FooterProfit footerProfit(const std::vector<DocRow>& lines, const QString& basisColumn, ProfitBasis basis,
                          double grandTotal, double net);
// The same from the lines' profit sums (kept line by line by the editor's footer).
FooterProfit footerProfit(const ProfitSums& sums, ProfitBasis basis, double grandTotal, double net);

}  // namespace zitra::documents
