#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "browse/browse_declaration.h"
#include "db/database.h"

namespace zitra::reports {

// "Özet 1": the packing house's flows of the dates in sections (weighbridge intake, orchard intake, packed
// pallets, truck loadings, domestic sales, transport, foreman services, daily wages), each a title row
// (ACIKLAMA), one row per group and a total row (STOKADI "TOPLAM"); a section without rows is left out.
std::vector<QVariantMap> endOfDayDetails(db::Database& db, const QString& company, const QDate& from,
                                         const QDate& to);

// How a row of "Özet 1" is drawn: the truck loadings' title lime, a total row yellow, the other sections'
// titles aqua, each with black text; the group rows as the grid draws them.
browse::RowStyle endOfDayFlowStyle(const QVariantMap& row);

}  // namespace zitra::reports
