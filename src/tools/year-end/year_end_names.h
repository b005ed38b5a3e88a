#pragma once

#include <QString>
#include <QStringList>

namespace zitra::year_end {

// The new year's database: "Zit" followed by the four-digit year.
QString newYearDatabaseName(int year);
// The current year's database as it was before any carry-over, kept once beside the new one.
QString untouchedCopyName(int year);

// The documents and ledgers of every kind (and the exchange rates, the archive of deleted rows, the recipes
// and work stations) that the new year starts without; every other table keeps what the old year held.
const QStringList& tablesStartedEmpty();

}  // namespace zitra::year_end
