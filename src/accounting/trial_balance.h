#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "db/database.h"

namespace zitra::accounting {

// Which lines a trial balance sums: a whole year, one month of a year, or the lines between two dates of
// the ticked voucher kinds. A year of 0 takes every year from 1999 to 2200.
struct TrialBalanceFilter {
    enum class Period { Year, Month, Dates };
    QString company;
    double period = 1;
    double periodCode = 1;
    Period kind = Period::Year;
    int year = 0;
    int month = 1;
    QDate from;
    QDate to;
    std::vector<int> voucherKinds{10, 20, 30, 40, 50, 60, 70, 80};
    double workplaceFrom = 0;
    double workplaceTo = 999999999;
    double departmentFrom = 0;
    double departmentTo = 999999999;
    double accountFrom = 100;
    double accountTo = 999;
};

// The rows a listing keeps: all, only debit balances or only credit balances.
enum class BalanceFilter { All, Debit, Credit };

// One main account and currency: sums, balances without sign and the side each money balance stands on,
// "(B)" debit, "(A)" credit, "(_)" settled.
struct TrialBalanceRow {
    double mainAccount = 0;
    QString mainAccountName;
    QString currency;
    double debit = 0;
    double credit = 0;
    double balance = 0;
    QString side;
    double currencyDebit = 0;
    double currencyCredit = 0;
    double currencyBalance = 0;
    QString currencySide;
    double quantityIn = 0;
    double quantityOut = 0;
    double quantityBalance = 0;
};

// The side marker of a balance.
QString balanceSide(double debit, double credit);

// Computed from the voucher lines on every call; the chart's stored balances are not read. Sums are taken at
// the lines' own scale (2 decimals for money, 4 for quantities), so 0.10 + 0.20 settles against 0.30.
std::vector<TrialBalanceRow> trialBalance(db::Database& db, const TrialBalanceFilter& filter,
                                          BalanceFilter balances = BalanceFilter::All);

}  // namespace zitra::accounting
