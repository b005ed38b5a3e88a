#include "weighing/slip_recalc.h"

#include "db/row_values.h"

namespace zitra::weighing {

namespace {

using db::number;
using db::put;

// Waste kilograms from the rate (a zero rate keeps what is stored), then the net without waste.
void settleWaste(QVariantMap& slip) {
    const double net = number(slip, "NET");
    if (number(slip, "FIREORANI") != 0)
        put(slip, "FIREKG", number(slip, "FIREORANI") * net / 100);
    put(slip, "FIRESIZ", net - number(slip, "FIREKG"));
}

}  // namespace

void WeighbridgeSlipRecalc(QVariantMap& slip) {
    if (number(slip, "BURUT") != 0)
        put(slip, "NET", number(slip, "BURUT") - number(slip, "DARA") - number(slip, "KASADARA"));
    settleWaste(slip);
    put(slip, "TUTAR", number(slip, "FIYAT") * number(slip, "FIRESIZ"));
}

void ticketPriceRecalc(QVariantMap& slip) {
    if (number(slip, "BURUT") != 0)
        put(slip, "NET", number(slip, "BURUT") - number(slip, "DARA"));
    settleWaste(slip);
    put(slip, "TUTAR", number(slip, "FIYAT") * number(slip, "FIRESIZ"));
}

void crateCountRecalc(QVariantMap& slip) {
    const double in = number(slip, "KASAMIKTARI");
    const double out = number(slip, "CIKANKASA");
    const double gross = number(slip, "BURUT");
    const double tare = number(slip, "DARA");
    if (out > in) {
        const double crates = (out - in) * number(slip, "KASADARA");
        if (gross != 0)
            put(slip, "NET", gross - (tare - crates));
        put(slip, "KASAKG", crates);
    } else if (in > out) {
        const double crates = (in - out) * number(slip, "KASADARA");
        if (gross != 0)
            put(slip, "NET", gross - (tare + crates));
        put(slip, "KASAKG", crates);
    } else if (gross != 0) {
        put(slip, "NET", gross - tare);
    }
    settleWaste(slip);
    const double clean = number(slip, "FIRESIZ");
    const double transport = clean * number(slip, "NAKLIYE");
    const double commission = clean * number(slip, "KOMISYON");
    const double loading = clean * number(slip, "YUKLEME");
    const double fruit = clean * number(slip, "FIYAT");
    put(slip, "TUTAR", transport + commission + loading + fruit);
}

}  // namespace zitra::weighing
