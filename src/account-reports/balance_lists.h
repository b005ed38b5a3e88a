#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::account_reports {

inline constexpr const char* kTransactionListClass = "Tcarihaesapislemlistesi";
inline constexpr const char* kBalanceListClass = "Tcarihesapbakiyelistesi";

// A balance row of summed debits and credits: BAKIYE unsigned, DURUM "A" for a credit, "B" for a debit, "-"
// when even, DBAKIYE the unsigned foreign difference.
void settleBalance(QVariantMap& row);
// `dovlist`: "TL TOPLAM" from the rows' local sums in ten-thousandths, then, with `perCurrency`, one row per
// DTURU in order of first appearance.
std::vector<QVariantMap> balanceTotals(const std::vector<QVariantMap>& rows, bool perCurrency);

// "Cari Hesap  İşlem Listesi": every account's debits and credits in a period, one row per account named
// from its card.
report_form::ReportDeclaration transactionListDeclaration();

// "Cari Hesap Borç / Alacak Listesi": every account's position up to a date with its instalment sales, only
// the debtors or the creditors when `side` (KR) says so. `fixedSide` 1 or 2 presets the side and hides it.
report_form::ReportDeclaration balanceListDeclaration(int fixedSide = 0);

}  // namespace zitra::account_reports
