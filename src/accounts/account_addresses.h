#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// One delivery address of an account; SIRANO stays empty until the database numbers it on insert.
using AddressRow = QVariantMap;

// What a save writes of an address (all but SIRANO).
const QStringList& addressColumns();

AddressRow newAddress(const QString& company, double code, const QString& accountName, const QString& user);
std::vector<AddressRow> readAddresses(db::Database& db, const QString& company, double code);
// Inserts the rows the database does not hold and updates the others; an inserted row gets its SIRANO, so
// saving the same rows again inserts nothing twice. Runs inside the caller's transaction.
void saveAddresses(db::Database& db, const QString& company, double code, std::vector<AddressRow>& rows);
void deleteAddress(db::Database& db, const QString& company, double code, const QVariant& sirano);
void deleteAddresses(db::Database& db, const QString& company, double code);

}  // namespace zitra::accounts
