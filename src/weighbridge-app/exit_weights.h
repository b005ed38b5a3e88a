#pragma once

#include <optional>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// The crates of a vehicle: K came in with it, C leave with it, w kilograms weighs one empty crate.
struct CrateCounts {
    double in = 0;
    double out = 0;
    double unitWeight = 0;
};

// The one net rule of the exit: NET = |BURUT - DARA| - (K - C) * w and KASAKG = |K - C| * w (NET is left as
// typed while there is no gross weight), then the waste: FIREKG = FIREORANI * NET / 100 unless the rate is 0
// (a typed waste then stands), FIRESIZ = |NET - FIREKG|, TUTAR = FIRESIZ * FIYAT. Nothing is rounded.
void computeExitWeights(Slip& slip, const CrateCounts& crates);

// A purchase contract's rates per kilogram of waste-free weight.
struct ContractRates {
    double number = 0;  // sozlesme.IDNO
    double FIYAT = 0;
    double NAKLIYE = 0;
    double KOMISYON = 0;
    double YUKLEME = 0;
};

// The contract of company "1" for the slip's account, account type (unless `byAccountType` is off), item
// and region; with `regionFallback` the contract of region 60 serves when the slip's region has none.
std::optional<ContractRates> findContract(db::Database& db, const Slip& slip, bool regionFallback,
                                          bool byAccountType = true);

// The four products as doubles, added in extended precision, kept as a double.
double contractAmount(double wasteFree, const ContractRates& rates);

// Writes the contract number, its rates and the amount into the slip.
void applyContract(Slip& slip, const ContractRates& rates);

}  // namespace zitra::weighbridge
