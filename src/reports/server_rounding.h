#pragma once

#include <QString>

namespace zitra::reports {

// Amounts rounded to ten-thousandths on the server, where its rounding is ours. Away from a tie the server's
// rounding of the scaled amount is the nearest whole number, as ours is; within a hundredth of one (far
// wider than any doubt a double leaves there), or for an amount too large for its fraction to be trusted, it
// could round otherwise than half to even, and such an amount comes back as it is stored, to be rounded here.

// The condition that `column` holds an amount to be rounded here.
QString roundedHere(const QString& column);
// `column` as stored where it is to be rounded here, else NULL.
QString amountApart(const QString& column);

}  // namespace zitra::reports
