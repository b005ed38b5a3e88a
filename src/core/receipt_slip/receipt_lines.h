#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::receipt_slip {

// The account card of a code, whatever its state; nothing when there is none.
std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double code);
// The card of an active account only (the quick entries accept no passive account).
std::optional<QVariantMap> activeAccountCard(db::Database& db, const QString& company, double code);

// A line takes the account's title, groups, type and head office from its card.
void takeAccount(QVariantMap& line, const QVariantMap& card);
// A line whose code names no card it may take keeps none of another card's: title, groups, type, head office.
void dropAccount(QVariantMap& line);

// The amount conversions of a line at the header's rate, kept at 2 decimals; rate 0 gives 0.
double toCurrency(double amount, double rate);
double toLocal(double currencyAmount, double rate);

// A line takes the shown balance of its account ("Seçili Cari Bakiyesi"): its previous balance is fixed once
// it reached 1; its new balance is the previous one less the amount.
void applyBalance(QVariantMap& line, double balance);
// A line whose account changed keeps no balance of the account it named before: the next one shown is taken.
void dropBalances(QVariantMap& line);

// The salary run: one line per active staff account with a salary above 0, by name.
std::vector<QVariantMap> salaryCards(db::Database& db, const QString& company);

}  // namespace zitra::receipt_slip
