#pragma once

#include <QString>
#include <functional>

#include "db/database.h"

namespace zitra::weighing {

// Told the share of the company's fruit slips done so far, 0 to 100.
using PricingProgress = std::function<void(int percent)>;

// "Sözleşme Fiyatlarını Fişlere Yansıt": every fruit slip of the company (any approval state) whose contract
// number, producer and fruit match a contract of the company is recalculated with its own waste rate and
// priced from the contract: the lump-sum price where the contract has a total above 0, else its price per kg.
// Approval marks and credit rows are not touched. The slips go in steps of consecutive numbers, each step one
// short transaction: a failure leaves every slip done or as it was, and running it again finishes the rest.
// Returns how many slips changed.
int applyContractPrices(db::Database& db, const QString& company, const PricingProgress& progress = {});

// "Bölge Nakliye Fiyatlarını Yansıt": NAKLIYE of every fruit slip of the company whose region number names a
// region (numbers are unique over all companies) takes the region's transport price; nothing else changes.
// In steps as above. Returns how many slips changed.
int applyRegionTransportPrices(db::Database& db, const QString& company,
                               const PricingProgress& progress = {});

}  // namespace zitra::weighing
