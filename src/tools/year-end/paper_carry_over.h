#pragma once

#include "db/database.h"
#include "tools/year-end/carry_over.h"

namespace zitra::year_end {

// "Çek Senet Devrine Başla": the company's cheques and notes still in portfolio, per kind, as one opening
// document each in the new database. It replaces the company's carried document of each kind and nothing
// else, so papers entered in the new year survive a rerun.
StepResult carryOverPapers(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                           const StepProgress& progress = {});

}  // namespace zitra::year_end
