#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

// Paying and collecting single papers (a cheque or a note, one row of a paper table) and the cancellation of
// each: endorsed cheques paid to their account, customer cheques collected by the bank or into a cash box,
// own cheques paid from the bank, own notes paid. No widgets: the screens call these.
namespace zitra::cheques {

// What tells the kinds of paper apart.
struct ChequeProfile {
    QString table;
    QString number = QStringLiteral("CEKNO");  // the paper's number column (SENETNO on notes)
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
    // The card's balance kept beside that total: |`balanceOther` − `accountTotal`| after each move; empty:
    // none. A payment also writes the card's side letter ("B" debit, "A" credit, empty when even) into
    // `sideColumn` when one is named; a cancellation leaves it.
    QString balanceColumn;
    QString balanceOther;
    QString sideColumn;
    // A payment names the cash box the money went into (KASAKODU above 0).
    bool cashBoxRequired = false;
    // The columns a cancellation empties.
    QStringList clearedOnCancel = {QStringLiteral("TAHSILTARIHI")};
};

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
    NoCashBox,    // a payment without the cash box its profile requires
    AlreadyDone,  // a payment of a paid cheque
    NotDone,      // a cancellation of an unpaid cheque: nothing changed
};

// Each runs in one transaction over the locked cheque row and tests its state there, so two windows that
// loaded one unpaid cheque cannot both pay it. `edits` are the shown fields as typed; only the profile's
// editable columns of it are stored. A bank row a payment posts names `userName` as the user who wrote it.
// A run that collides with another user's is run again whole.
ChequeStep payCheque(db::Database& db, const ChequeProfile& profile, const QString& company,
                     const QVariantMap& key, const QVariantMap& edits, const QString& userName);
ChequeStep cancelChequePayment(db::Database& db, const ChequeProfile& profile, const QString& company,
                               const QVariantMap& key, const QVariantMap& edits);
// Stores the edits alone, the state untouched.
ChequeStep storeChequeEdits(db::Database& db, const ChequeProfile& profile, const QString& company,
                            const QVariantMap& key, const QVariantMap& edits);

}  // namespace zitra::cheques
