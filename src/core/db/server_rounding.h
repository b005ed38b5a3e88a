#pragma once

#include <QString>
#include <QVariant>

#include "money/money.h"

namespace zitra::db {

// Amounts rounded to ten-thousandths on the server, where its rounding is ours. Away from a tie the server's
// rounding of the scaled amount is the nearest whole number, as ours is; within a hundredth of one (far
// wider than any doubt a double leaves there), or for an amount too large for its fraction to be trusted, it
// could round otherwise than half to even, and such an amount comes back as it is stored, to be rounded here.
//
// A sum over rows is read grouped by amountApart(column) beside roundedUnitsSum(column) and COUNT(*): in a
// group whose apart value is NULL every amount was rounded on the server, in any other every row holds that
// one amount, rounded here once (groupSum).

// The condition that `column` holds an amount to be rounded here.
QString roundedHere(const QString& column);
// `column` as stored where it is to be rounded here, else NULL.
QString amountApart(const QString& column);
// The sum of `column`'s amounts, each rounded to ten-thousandths on the server, in ten-thousandths.
QString roundedUnitsSum(const QString& column);
// The sum of a group: `apart` its amountApart value, `units` its roundedUnitsSum, `count` its rows. A NULL
// sum (every amount NULL) is nothing.
money::Money groupSum(const QVariant& apart, const QVariant& units, double count);

}  // namespace zitra::db
