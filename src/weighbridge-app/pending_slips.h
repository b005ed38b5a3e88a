#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

class QTableView;

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// Company "1"'s slips of the type that wait for their second weighing, oldest first: fruit slips with NET
// below 1, material slips with DARA below 1. A plate search narrows them (blanks standing for any run of
// text).
std::vector<Slip> pendingSlips(db::Database& db, const QString& plateSearch = {},
                               SlipType type = SlipType::Fruit);

// The exit windows' list of vehicles waiting to leave ("Çıkış Bekleyen Araçlar"): a read-only grid of whole
// rows with room for several of them; a double-click takes the row's slip (its index in the slips shown).
QTableView* makeWaitingList(const QString& objectName, QObject* owner, std::function<void(int row)> take);
void showWaitingSlips(QTableView* list, const std::vector<Slip>& slips);

// The ticket picker: the pending slips, the last one current; the chosen slip, or nothing when the list
// was left without one.
std::optional<Slip> pickPendingSlip(session::FormContext& context, QWidget* parent);

}  // namespace zitra::weighbridge
