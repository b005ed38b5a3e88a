#pragma once

// The statement's running balances and its totals per currency.

#include <QVariantMap>
#include <vector>

#include "accounts/account_statement.h"

namespace zitra::accounts::statement {

// The running balances of the rows in their order, and in the same walk the totals per currency (`dovlist`):
// "TL TOPLAM" of the local amounts, then each currency name in order of first appearance but "TL" itself.
// The currency balance of a row runs over the rows of its own currency: amounts of two currencies never add.
std::vector<QVariantMap> addRunningBalance(std::vector<QVariantMap>& rows, const StatementAdvance& advance);

}  // namespace zitra::accounts::statement
