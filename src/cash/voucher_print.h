#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "report/report_model.h"

namespace zitra::cash {

// A string of decimal digits in Turkish words run together ("1234" gives "BınIkıYuzOtuzDort"), as the
// transfer voucher prints its total. Anything but a digit is passed over; "" and "0" give "".
QString DigitsToWords(const QString& digits);

// The words printed for an amount: those of the digits of its whole-lira part.
QString transferTotalWords(double amount);

// The transfer voucher's own text-mode layout ("BORC DEKONTU"): the header as `stkfist` (MAKBUZNO, FISTAR
// as shown, TOPLAM, DOVIZTOPLAM, Yaziile), the lines as `stkdett`.
report::ReportTemplate transferPrintLayout();

// The header record the layout prints: the numbers and date as shown, the sums of the lines and the words.
QVariantMap transferPrintHeader(const QVariantMap& header, const std::vector<QVariantMap>& lines);

}  // namespace zitra::cash
