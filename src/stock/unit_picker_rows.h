#pragma once

#include <QString>
#include <vector>

#include "db/database.h"
#include "session/picker_records.h"

namespace zitra::stock {

// The units a line of the item can be entered in: the main unit first, then the second and third unit when
// the card has them, each with its multiplier and the item's prices per main unit (not converted).
std::vector<session::UGStokBirim_> unitPickerRows(db::Database& db, const QString& company,
                                                  const QString& code);

}  // namespace zitra::stock
