#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <set>
#include <vector>

#include "db/database.h"
#include "receipt_slip/receipt_profile.h"

namespace zitra::receipt_slip {

// The bank accounts on file among the codes the lines name (BANKAKODU).
std::set<double> banksOnFile(db::Database& db, const QString& company, const std::vector<QVariantMap>& lines);

// The line's bank account, in the member's order of the checks: before every other check when a code is
// asked for (`titleChecked` false), after the title when a name is (true). A code with no card would post a
// bank movement under an account that does not exist.
std::optional<SlipOutcome> bankRefusal(const BankCheck& check, const QVariantMap& line, bool titleChecked,
                                       const std::set<double>& onFile, int index);

}  // namespace zitra::receipt_slip
