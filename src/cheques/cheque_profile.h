#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

}  // namespace zitra::cheques
