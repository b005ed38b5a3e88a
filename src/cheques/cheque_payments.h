#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

// Paying and collecting single cheques: endorsed cheques paid to their account, customer cheques collected by
// the bank, own cheques paid from the bank, and the cancellation of each. No widgets: the screens call these.
namespace zitra::cash {

// What tells the three kinds of cheque apart.
struct ChequeProfile {
    QString table;
    QList<double> types;  // FISTUR values of the table's rows this kind covers; empty: the table is one kind
    QStringList keyColumns;  // a row by its key, besides SIRKOD
    // The columns a screen may store as the user edited them. The amount and the posting account are left
    // out, so a cancellation takes back exactly what the payment posted.
    QStringList editable;
    QString doneState;    // DURUM once paid or collected
    QString undoneState;  // DURUM after a cancellation
    // Bank ledger row of a payment: none when empty.
    QString ledgerType;
    QString ledgerAccount;      // the cheque's column holding the bank account
    QString ledgerAccountName;  // and its name
    bool ledgerDebit = true;
    // The account total raised by a payment ("CEKNBORC"); empty: none.
    QString accountTotal;
};

const ChequeProfile& endorsedCheques();  // carihesabacekdetay
const ChequeProfile& bankCheques();      // cekdetay 100 and 101, collected by the bank
const ChequeProfile& ownCheques();       // cekdetay 26, paid from the bank

// The company's rows of the kind carrying the cheque number, in key order.
std::vector<QVariantMap> chequesNumbered(db::Database& db, const ChequeProfile& profile,
                                         const QString& company, const QString& chequeNo);
// One row by its key columns (as a loaded row carries them).
std::optional<QVariantMap> chequeByKey(db::Database& db, const ChequeProfile& profile, const QString& company,
                                       const QVariantMap& key);
QVariantMap chequeKey(const ChequeProfile& profile, const QVariantMap& row);

enum class ChequeStep {
    Done,
    NotFound,     // the row is gone
    NoDate,       // a payment without TAHSILTARIHI
    AlreadyDone,  // a payment of a paid cheque
    NotDone,      // a cancellation of an unpaid cheque: nothing changed
};

// Each runs in one transaction over the locked cheque row and tests its state there, so two windows that
// loaded one unpaid cheque cannot both pay it. `edits` are the shown fields as typed; only the profile's
// editable columns of it are stored.
ChequeStep payCheque(db::Database& db, const ChequeProfile& profile, const QString& company,
                     const QVariantMap& key, const QVariantMap& edits);
ChequeStep cancelChequePayment(db::Database& db, const ChequeProfile& profile, const QString& company,
                               const QVariantMap& key, const QVariantMap& edits);
// Stores the edits alone, the state untouched.
ChequeStep storeChequeEdits(db::Database& db, const ChequeProfile& profile, const QString& company,
                            const QVariantMap& key, const QVariantMap& edits);

}  // namespace zitra::cash
