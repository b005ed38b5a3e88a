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
// Inserts the rows without a SIRANO and updates the others; an inserted row gets its SIRANO and change
// counter, so saving the same rows again inserts nothing twice. A row with a SIRANO is written only while
// the stored row still holds the counter it was loaded with: else (changed or deleted by another window)
// db::StaleWindow, and the caller's transaction writes nothing. Runs inside the caller's transaction. The
// rows it inserts start at the counter `mark` (the save's own mark, db::saveMark(); 0 draws a first counter),
// so a save whose commit went unanswered finds them again (adoptAddressesSavedWith).
void saveAddresses(db::Database& db, const QString& company, double code, std::vector<AddressRow>& rows,
                   qlonglong mark = 0);
// After a save with `mark` was found stored though its answer was lost: the rows the window still holds
// without a SIRANO take, in order, the SIRANO and counter of the rows that save inserted, so the next save
// writes over them rather than insert them again. Rows the window added since stay new.
void adoptAddressesSavedWith(db::Database& db, const QString& company, double code, qlonglong mark,
                             std::vector<AddressRow>& rows);
// Deletes the stored address in one transaction while it still holds the counter `loaded` (db::StaleWindow
// otherwise); false when it is not on file.
bool deleteAddress(db::Database& db, const QString& company, double code, const QVariant& sirano,
                   const QVariant& loaded);
void deleteAddresses(db::Database& db, const QString& company, double code);

}  // namespace zitra::accounts
