#pragma once

#include <QVariantMap>
#include <vector>

#include "accounting/statement_table.h"

namespace zitra::accounting {

// The profit and loss statement's last step: the six result lines (section k takes result Rk in both its
// main-group columns), each the running sum of the income statement's group codes "01" to "11" ("03", net
// sales, is itself a result), and the lines of section 9 emptied whatever fed them.
void profitAndLossResults(std::vector<QVariantMap>& lines, const GroupTotals& groups);

}  // namespace zitra::accounting
