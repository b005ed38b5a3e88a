/*
 * Gives the report windows' class names as shared constants and declares the function that takes
 * the form registry by reference. The constants are inline, so several source files can include
 * them and still share one definition of each, with nothing to define elsewhere.
 */
#pragma once

#include "session/form_registry.h"

namespace zitra::weighing {

inline constexpr const char* kCrateMovementsReportClass = "Tkasahareketraporu";
inline constexpr const char* kCrateTotalsReportClass = "Tboskasatoplamlari";
inline constexpr const char* kFruitAccountReportClass = "Tmalzemehesapozeti";
inline constexpr const char* kFruitCumulativeReportClass = "Tmeyvehesabitoplam";
inline constexpr const char* kAccountFruitTotalsReportClass = "Tgiristoplamlari";
inline constexpr const char* kFruitIntakeTotalsReportClass = "Tmalzemegiristoplamlari";
inline constexpr const char* kIntakeReportClass = "Tmeyvekalite";
inline constexpr const char* kRegionIntakesReportClass = "Tbolgetoplam";
inline constexpr const char* kWeighbridgeQueueClass = "Tkantarlistesi";

// The crate, fruit-account and weighbridge intake report windows.
void registerFruitReportForms(session::FormRegistry& registry);

}  // namespace zitra::weighing
