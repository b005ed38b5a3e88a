#pragma once

#include <QString>

#include "accounts/account_ledger.h"
#include "db/database.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// The balance and risk box of the account cards browser: the ledger's sums, the account's notes and cheques
// still in portfolio, and its risk limit.
AccountStatus accountCardStatus(db::Database& db, const QString& company, double code, double riskLimit);

// "Cari Hesap  Kartları": browses the accounts with their balance and risk, opens the card and the
// statement, starts new documents of every kind and exports the list.
void registerAccountCardsBrowser(session::FormRegistry& registry);

}  // namespace zitra::accounts
