#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// Company "1"'s slips of the type that wait for their second weighing, oldest first: fruit slips with NET
// below 1, material slips with DARA below 1. A plate search narrows them (blanks standing for any run of
// text).
std::vector<Slip> pendingSlips(db::Database& db, const QString& plateSearch = {},
                               SlipType type = SlipType::Fruit);

// The columns of the exit windows' list of vehicles waiting to leave ("Çıkış Bekleyen Araçlar"), in order.
struct WaitingColumn {
    const char* column;
    const char* caption;
};
const std::vector<WaitingColumn>& waitingListColumns();

// The ticket picker: the pending slips, the last one current; the chosen slip, or nothing when the list
// was left without one.
std::optional<Slip> pickPendingSlip(session::FormContext& context, QWidget* parent);

}  // namespace zitra::weighbridge
