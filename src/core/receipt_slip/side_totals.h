#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

namespace zitra::receipt_slip {

// The totals of two-sided lines by side, each summed in ten-thousandths of its 2-decimal amounts; lines of
// no side count in neither.
struct SideTotals {
    double debit = 0;
    double debitCurrency = 0;
    double credit = 0;
    double creditCurrency = 0;
};
SideTotals sideTotals(const std::vector<QVariantMap>& lines);
// The same of lines holding their side in the column of the amount (BORC, BORCDVZ, ALACAK, ALACAKDOVIZ).
SideTotals amountSideTotals(const std::vector<QVariantMap>& lines);

// A voucher's total as its template prints it: lira words, " YTL  ", kuruş words, " KR".
QString voucherWords(double amount);

}  // namespace zitra::receipt_slip
