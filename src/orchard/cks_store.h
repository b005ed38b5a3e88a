#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::orchard {

// Farmer-registry (ÇKS) rows of a contract (`cks`): saved and deleted on their own, apart from the contract.

// The columns of a row, IDNO first, the change counter among them.
const QStringList& cksColumns();
// The company's rows of one contract, in the order they were written.
std::vector<QVariantMap> contractCksRows(db::Database& db, const QString& company, double contractNumber);
// Writes the row under its contract number in one transaction, with `mark` (db::saveMark) as its change
// counter: a row without an IDNO is inserted; the row with its IDNO (one loaded from the grid, with the
// counter it was loaded with) is changed only while it still holds that counter, else db::StaleWindow and
// nothing is written (a row another window deleted is not inserted again). Returns the row's IDNO.
qlonglong saveCksRow(db::Database& db, const QString& company, const QVariantMap& row,
                     qlonglong mark = db::saveMark());
// Where a save of the company's registry rows is read back from (db::OneRowSave): it gives the IDNO and the
// contract number of the row.
db::RowPlace cksPlace(const QString& company);
// Deletes the company's row with that IDNO under that contract in one transaction, while it still holds the
// counter `loaded` (db::StaleWindow otherwise); false when it is not on file.
bool deleteCksRow(db::Database& db, const QString& company, qlonglong id, double contractNumber,
                  const QVariant& loaded);

}  // namespace zitra::orchard
