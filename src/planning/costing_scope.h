#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::planning {

// The login's company and period keys that the overhead cards, the cost calendars and cost centres and the
// costing run are kept under.
struct CostingScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

// The row of `table` (the program's own name) with the scope's company and period keys and the code KODU;
// none when there is no such row.
std::optional<QVariantMap> findPeriodRow(db::Database& db, const QString& table, const CostingScope& scope,
                                         double code);

}  // namespace zitra::planning
