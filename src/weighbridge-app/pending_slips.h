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

// Company "1"'s fruit slips that wait for their second weighing (NET below 1), oldest first; a plate search
// narrows them (blanks standing for any run of text).
std::vector<Slip> pendingSlips(db::Database& db, const QString& plateSearch = {});

// The ticket picker: the pending slips, the last one current; the chosen slip, or nothing when the list
// was left without one.
std::optional<Slip> pickPendingSlip(session::FormContext& context, QWidget* parent);

}  // namespace zitra::weighbridge
