#pragma once

#include <QString>

namespace zitra::planning {

// The login's company and period keys that the overhead cards, the cost calendars and cost centres and the
// costing run are kept under.
struct CostingScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

}  // namespace zitra::planning
