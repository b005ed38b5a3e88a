#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ledger/account_card_totals.h"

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
    // The account card's total a payment raises (&ledger::AccountCardMove::chequesPaid for CEKNBORC) and a
    // cancellation lowers, through the cards' one mover; none when null. With ChequeBalance::Follows the
    // card's cheque balance CEKBAKIYE follows the move.
    double ledger::AccountCardMove::*accountTotal = nullptr;
    ledger::ChequeBalance chequeBalance = ledger::ChequeBalance::Kept;
    // A payment names the cash box the money went into (KASAKODU above 0).
    bool cashBoxRequired = false;
    // The columns a cancellation empties.
    QStringList clearedOnCancel = {QStringLiteral("TAHSILTARIHI")};
};

}  // namespace zitra::cheques
