#pragma once

#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "stock/stock_count_report.h"

namespace zitra::stock {

// The fields of the profit and loss report's result `data`, as its template reads them.
const QStringList& profitLossFields();

// "İki Tarih Stok Kar-Zarar Raporu": per item code and name, the quantities and line amounts of the entries
// and of the exits dated in the range, from the lines of the company whose account type is below 3. Every
// range applies. `KALAN` is set only for items with exits; `KARZARAR` holds exits minus entries only when
// that is above zero (entries above exits are mostly stock not yet sold, not a loss). Entry rows come first
// in code order, then the items that only have exits.
std::vector<QVariantMap> listProfitLoss(db::Database& db, const StockReportFilter& filter);

}  // namespace zitra::stock
