#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// One crate line of a slip (a `kasagiriscikis` row) by column name.
using CrateLine = QVariantMap;

const QStringList& crateLineColumns();

// The lines stored under the slip number (any slip type shares them: the table keeps no type).
std::vector<CrateLine> loadCrateLines(db::Database& db, double slipNumber);

// A count line started from the slip: its vehicle, sender, fruit and region, dated the exit day. It has no
// SIRA yet; the save gives it the next one.
CrateLine newCrateLine(const Slip& slip, const QDate& exitDate);

// TOPRAMDARA of every line, and the slip's KASAMIKTARI and KASADARA: the lines' counts and tares, each
// rounded to a whole number (halves to even) before they are added.
void totalCrates(std::vector<CrateLine>& lines, Slip& slip);

// The weight of one empty crate: NETAGIRLIK of company "1"'s item named as the first line's crate.
double crateUnitWeight(db::Database& db, const std::vector<CrateLine>& lines);

// Takes the code and stock groups of the crate item ('KASA') of each line's name; a name no crate item has
// keeps the line's code.
void completeCrateLines(db::Database& db, std::vector<CrateLine>& lines);

// Writes the lines under the slip number inside the caller's transaction: a line found by its SIRA is
// overwritten, a new one inserted under the company's next SIRA.
void storeCrateLines(db::Database& db, double slipNumber, std::vector<CrateLine>& lines);

void deleteCrateLines(db::Database& db, double slipNumber);
void deleteCrateLine(db::Database& db, double slipNumber, double sira);

}  // namespace zitra::weighbridge
