#pragma once

#include <optional>

#include "db/database.h"
#include "serial/port_settings.h"

namespace zitra::weighbridge {

// The indicator settings every weighbridge PC shares: the first row of `port`, or nothing when the table is
// empty (the line then keeps its defaults and, keeping no characters, never gives a reading).
std::optional<serial::PortRow> readPortRow(db::Database& db);

// Writes the settings window's row: the first row is overwritten, an empty table gets one.
void writePortRow(db::Database& db, const serial::PortRow& row);

}  // namespace zitra::weighbridge
