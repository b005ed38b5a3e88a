#pragma once

// The statement's opening row "DEVREDEN".

#include <QVariantMap>

#include "accounts/statement_run.h"

namespace zitra::accounts::statement {

// What moved on the account from 1 January five years before the period's start year up to the day before
// its start: the ledger's sums by code and the instalment rows of that window.
QVariantMap openingRow(const Run& run);

}  // namespace zitra::accounts::statement
