#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "money/money.h"
#include "report_form/report_declaration.h"

namespace zitra::bank {

// The side of a balance: "A" when the credits are the larger, "B" the debits, "-" when they are equal.
QString balanceSide(money::Money debit, money::Money credit);

// The balance of every bank account with rows in the bank ledger, from the rows themselves over all dates.
struct BankBalanceRequest {
    QString company;
    report_form::Range accountType;  // HESAPTURU
    report_form::Range bank;         // FIRMAGRUP
    report_form::Range account;      // FIRKOD
    report_form::Range tradeGroup;   // TGKODU
    enum class Side { All, Debit, Credit } side = Side::All;
    bool withoutBalance = false;  // false: accounts whose balance is below 1 are left out
};

struct BankBalances {
    std::vector<QVariantMap> rows;    // `bakiyelistesi`, by account name
    std::vector<QVariantMap> totals;  // `dovlist`: "TL TOPLAM", then one row per currency
};

// A row whose account type, bank or group is empty counts as 0 in the ranges. Sums are kept in
// ten-thousandths.
BankBalances listBankBalances(db::Database& db, const BankBalanceRequest& request);

// "Banka Bakiye Listesi" on the report frame.
report_form::ReportDeclaration bankBalanceReport();

}  // namespace zitra::bank
