#pragma once

#include <QString>
#include <QVariantMap>

#include "browse/browse_declaration.h"
#include "db/database.h"

namespace zitra::cash {

// One cash transaction (`kasaislem`): a movement into or out of one cash box, or a carry-over into it.
// The record holds the table's columns by name.
const QStringList& cashTransactionColumns();

// What a save answered: empty when stored; otherwise the message and the field to put the focus on.
struct TransactionRefusal {
    QString message;
    QString field;
    bool done() const { return message.isEmpty() && field.isEmpty(); }
};

// Checks the record and stores it in one transaction: a new one (KODU 0) gets the next free number of the
// company at this save, a stored one is rewritten under its number. On success `record` holds its KODU.
TransactionRefusal saveCashTransaction(db::Database& db, const QString& company, QVariantMap& record);

// Removes the stored transaction; nothing when it was never saved.
void deleteCashTransaction(db::Database& db, const QString& company, double code);

// The company's transactions as the list browses them: search by cash-box name or by number.
browse::BrowseDeclaration cashTransactionList();

}  // namespace zitra::cash
