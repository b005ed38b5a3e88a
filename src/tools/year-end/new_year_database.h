#pragma once

#include "db/database.h"
#include "db/database_copy.h"
#include "tools/year-end/carry_over.h"

namespace zitra::year_end {

// "Yeni DataBase Oluştur": the untouched copy of the current database (once), then the new year's database as
// a copy without the rows of the tables the year starts empty. An existing database of either name is left as
// it is and named in the result. DbError when a copy fails; nothing half made is left behind.
StepResult createNewYearDatabase(db::Database& server, const db::ConnectionSettings& connection,
                                 const QString& settingsDatabase, int year, const StepProgress& progress,
                                 const db::CopyTools& tools = {});

}  // namespace zitra::year_end
