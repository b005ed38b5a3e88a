#pragma once

#include <QtGlobal>
#include <optional>

#include "db/database.h"
#include "serial/port_settings.h"

namespace zitra::weighbridge {

// The change counter of the stored settings row; nothing when the table is empty.
using PortCounter = std::optional<qlonglong>;

// The settings row as a window reads it, with its change counter.
struct StoredPort {
    serial::PortRow row;
    qlonglong counter = 0;
};

// The indicator settings every weighbridge PC shares: the first row of `port`, or nothing when the table is
// empty (the line then keeps its defaults and, keeping no characters, never gives a reading).
std::optional<serial::PortRow> readPortRow(db::Database& db);
// The same row with its change counter, read at once.
std::optional<StoredPort> readStoredPort(db::Database& db);
// The counter of the row stored now (nothing when there is none).
PortCounter storedPortCounter(db::Database& db);

// Writes the settings window's row in one transaction, with `mark` (db::saveMark) as its change counter: the
// first row is overwritten while it still holds the counter `loaded` the window read, an empty table gets
// one while the window read none. Otherwise another PC stored its settings meanwhile: db::StaleWindow, and
// nothing is written.
void writePortRow(db::Database& db, const serial::PortRow& row, const PortCounter& loaded, qlonglong mark);

// Whether the stored row is the one the write with `mark` stored (its commit stands, nothing wrote since).
bool portSavedWith(db::Database& db, qlonglong mark);

}  // namespace zitra::weighbridge
