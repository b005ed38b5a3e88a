#pragma once

#include "session/form_registry.h"

namespace zitra::weighing {

// The ticket and the lists of fruit slips the main program approves and prices: "Onay Bekleyen Kantar
// Fişler", "Genel Meyve Giriş  Fiyatlandırma" and "Genel Meyve Giriş Tablosu". Only the main program
// registers them.
void registerWeighbridgeSlipForms(session::FormRegistry& registry);

}  // namespace zitra::weighing
