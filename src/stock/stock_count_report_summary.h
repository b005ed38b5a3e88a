#pragma once

#include <QStringList>
#include <QVariantMap>

#include "db/database.h"
#include "stock/stock_count_report.h"

namespace zitra::stock {

// The fields of the stock reports' one-row summary `raporozeti`, as their templates read them.
const QStringList& stockReportSummaryFields();

// The summary row of a listing: dates, company name, warehouse text, and for each range whose two bounds
// are equal the name of that one card, group or account when it exists (empty when it does not).
QVariantMap stockReportSummary(db::Database& db, const StockReportFilter& filter, const QString& companyName,
                               const QString& warehouseText);

}  // namespace zitra::stock
