#pragma once

#include "db/database.h"
#include "tools/year-end/carry_over.h"

namespace zitra::year_end {

// "Depo Devrine Başla": the opening slip (type 219) booking every card with stock on hand into the central
// warehouse, then one transfer slip (type 233) per other warehouse moving into it what the ending year's
// lines left there. All of it in one transaction; refused when the company's opening slip of the year is
// already in the new database.
StepResult carryOverStock(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                          const StepProgress& progress = {});

}  // namespace zitra::year_end
