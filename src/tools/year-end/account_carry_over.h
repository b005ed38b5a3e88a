#pragma once

#include "db/database.h"
#include "tools/year-end/carry_over.h"

namespace zitra::year_end {

// "Cari Devrine Başla": one opening voucher (type 30, number 1) with a line per account whose ending-year
// balance is not zero at ten-thousandths; refused when the company's voucher is already in the new database.
StepResult carryOverAccounts(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                             const StepProgress& progress = {});

}  // namespace zitra::year_end
