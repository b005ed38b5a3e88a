#pragma once

#include <QStringList>
#include <QVariantMap>

#include "db/database.h"
#include "stock-reports/costing.h"

namespace zitra::stock_reports {

// Where the names of equal bounds are looked up: the stock groups in their own tables, or (the material
// costing) all three in the main group table, with the supplier's name too.
enum class GroupNames { OwnTables, MainTable };

// The costing windows' `raporozeti` fields, as their templates read them.
const QStringList& costingSummaryFields();

// The one summary row: company, period, the criteria's texts, and the name of every range whose two bounds
// are equal (left empty when the code is not on file).
QVariantMap costingSummary(db::Database& db, const CostingRequest& request, const QString& companyName,
                           GroupNames groups);

}  // namespace zitra::stock_reports
