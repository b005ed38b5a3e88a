#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "accounts/account_record.h"
#include "db/database.h"

namespace zitra::accounts {

// An account's position as its ledger rows give it, never as the card's stored totals say.
struct LedgerBalance {
    double debit = 0;
    double credit = 0;
    double balance() const { return debit - credit; }
    // "B" when the debits exceed the credits, "A" when they fall short, empty when even.
    QString side() const;
    double shownAmount() const;
};

// What an account stands for: its ledger position and its papers still in portfolio.
struct AccountFigures {
    double debit = 0;
    double credit = 0;
    double openNotes = 0;    // customer notes still in portfolio
    double openCheques = 0;  // customer cheques still in portfolio
};

// The account status box of the account windows and the document headers.
struct AccountStatus {
    double riskLimit = 0;  // "Risk Limiti"
    double balance = 0;    // "Cari Bakiyesi", without its sign
    QString side;          // "B" debit, "A" credit, empty when even
    double notes = 0;      // "Senet Bakiye"
    double cheques = 0;    // "Çek Bakiyesi"
    double risk = 0;       // "Rirsk Bakiyesi": what the account owes plus its papers; a credit is no risk
    bool overLimit = false;
};

AccountStatus accountStatus(const AccountFigures& figures, double riskLimit);
// The account's ledger position and its customer notes and cheques still in portfolio (the papers carried
// over into the year).
AccountFigures accountFigures(db::Database& db, const QString& company, double code);

// `approvedOnly`: only the rows approved (ONAY 1) count.
LedgerBalance ledgerBalance(db::Database& db, const QString& company, double code, bool approvedOnly = false);
bool hasLedgerRows(db::Database& db, const QString& company, double code);
// The position from the rows dated up to and including `last`, however old.
LedgerBalance ledgerBalanceUpTo(db::Database& db, const QString& company, double code, const QDate& last);

// The account's name, type, groups, representative and head office as its ledger rows repeat them. They are
// rewritten on every row when any row carries another name than the saved one; a change of the other
// columns alone rewrites nothing. Returns the rows rewritten.
int rewriteLedgerCopies(db::Database& db, const QString& company, const AccountRecord& saved);
// Writes the card's name (cut to the ledger's width), type, groups, representative and head office on every
// ledger row of the account, whatever they hold; returns the rows changed.
int writeLedgerCopies(db::Database& db, const QString& company, const AccountRecord& card);

}  // namespace zitra::accounts
