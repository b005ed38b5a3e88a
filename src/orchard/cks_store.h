#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// Farmer-registry (ÇKS) rows of a contract (`cks`): saved and deleted on their own, apart from the contract.

// The columns of a row, IDNO first.
const QStringList& cksColumns();
// The company's rows of one contract, in the order they were written.
std::vector<QVariantMap> contractCksRows(db::Database& db, const QString& company, double contractNumber);
// Writes the row under its contract number: the row with its IDNO (one loaded from the grid) is changed, any
// other is inserted. Returns the row's IDNO.
qlonglong saveCksRow(db::Database& db, const QString& company, const QVariantMap& row);
// Deletes the company's row with that IDNO under that contract; false when it is not on file.
bool deleteCksRow(db::Database& db, const QString& company, qlonglong id, double contractNumber);

}  // namespace zitra::orchard
