#pragma once

#include <QVariantMap>

namespace zitra::weighing {

// The recalculations of a weighbridge slip row (`kantargiris` columns by name), each in plain double
// arithmetic with nothing rounded. A zero gross keeps the stored net, a zero waste rate the stored waste
// kilograms; the net without waste and the amount are always computed again.

// Enter in the slip lists: the crate tare is the tare of all crates, NET = BURUT - DARA - KASADARA.
void WeighbridgeSlipRecalc(QVariantMap& slip);

// Enter in the ticket's price: NET = BURUT - DARA, the crate tare left out.
void ticketPriceRecalc(QVariantMap& slip);

// The material rows and the fruit account summary: KASADARA is the tare of one crate, and the crates that
// came in and did not go out (KASAMIKTARI - CIKANKASA) are tare. KASAKG takes the weight of that difference
// whenever the counts differ; TUTAR prices FIRESIZ at FIYAT plus the transport, commission and loading
// prices.
void crateCountRecalc(QVariantMap& slip);

}  // namespace zitra::weighing
