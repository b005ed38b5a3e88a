#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "db/database.h"
#include "receipt_slip/slip_window.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::accounts {

// What the receipt slips of current accounts (cash, bank, cheques) hand the receipt-slip frame from the
// accounts and the main program, which the frame does not link.

// "Seçili Cari Bakiyesi": the account's ledger balance as an absolute value.
double shownBalance(db::Database& db, const QString& company, double code);

// Lines of current accounts: the account card, the account pick list and the shown balance.
receipt_slip::AccountLines accountLines();

// The company's stored rate of the currency on the date, asked for once when missing; when there is still
// none the user is told the currency cannot be used, and there is no rate.
std::optional<double> storedRate(session::FormContext& ctx, const QDate& date, const QString& currency);

}  // namespace zitra::accounts
