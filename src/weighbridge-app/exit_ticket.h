#pragma once

#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "db/database.h"
#include "weighbridge-app/crate_lines.h"
#include "weighbridge-app/entry_ticket.h"
#include "weighbridge-app/exit_weights.h"

namespace zitra::weighbridge {

// What the exit ticket shows for the slip's codes; an empty name is a code no card or list row has.
struct ExitNames {
    QString item;
    QString account;
    QString accountType;
    QString region;
};

ExitNames exitNames(db::Database& db, const Slip& slip);

// The checks of "Kaydet" (or of "Yazdır") in their order. Both weights must be readings other than 0 for a
// save (a silent indicator is no weighing); a print asks only for the gross weight.
std::optional<EntryRefusal> checkExitTicket(const Slip& slip, const ExitNames& names, bool forPrint);

// The crates of the slip for the net rule: K and C from the slip, w from its first crate line's item.
CrateCounts slipCrates(db::Database& db, const Slip& slip, const std::vector<CrateLine>& lines);

// Completes the ticket for a save or a print: the names, the net rule, the contract price (a print does not
// look for region 60), the exit time, company "1" and type 10.
void completeExitTicket(db::Database& db, Slip& slip, const ExitNames& names, const CrateCounts& crates,
                        const QTime& exitTime, bool forPrint);

}  // namespace zitra::weighbridge
