#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::bench {

// Cash boxes 1..20, the currencies TL and USD, and `movements` cash movements spread over the eleven tables
// that move cash, the boxes, six years (2021 to 2026) and both currencies.
void seedCashMovements(db::Database& db, const QString& company, int movements);

}  // namespace zitra::bench
