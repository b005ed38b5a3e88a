#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "browse/browse_declaration.h"
#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::cash {

// One cash transaction (`kasaislem`): a movement into or out of one cash box, or a carry-over into it.
// The record holds the table's columns by name, the change counter the window loaded (SURUM) among them.
const QStringList& cashTransactionColumns();

// What a save answered: empty when stored; otherwise the message and the field to put the focus on.
struct TransactionRefusal {
    QString message;
    QString field;
    bool done() const { return message.isEmpty() && field.isEmpty(); }
};

// Checks the record and stores it in one transaction, writing `mark` (db::saveMark) as its change counter: a
// new one (KODU 0) gets the next free number of the company at this save; a stored one is rewritten under
// its number only while its counter is still the one the record was loaded with. A transaction another window
// changed or deleted since throws db::StaleWindow and nothing is written. On success `record` holds its KODU
// and its new counter.
TransactionRefusal saveCashTransaction(db::Database& db, const QString& company, QVariantMap& record,
                                       qlonglong mark);

// Where a save of the company's cash transactions is read back from (db::OneRowSave).
db::RowPlace cashTransactionPlace(const QString& company);

// Removes the stored transaction while its counter is still `loaded` (db::StaleWindow otherwise); nothing
// when it was never saved or is gone already.
void deleteCashTransaction(db::Database& db, const QString& company, double code, const QVariant& loaded);

// The company's transactions as the list browses them: search by cash-box name or by number.
browse::BrowseDeclaration cashTransactionList();

}  // namespace zitra::cash
