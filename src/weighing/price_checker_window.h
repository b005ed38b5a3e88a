#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::weighing {

inline constexpr const char* kPriceCheckerClass = "TPERFG1200";

// "PERKON FG 1200 ÜRÜN AKTARIMI": the price checker's products replaced by the company's stock cards.
QWidget* createPriceCheckerWindow(session::FormContext& context);

}  // namespace zitra::weighing
