#pragma once

#include <QString>

#include "format/masks.h"
#include "text/source_text.h"

namespace zitra::receipt_slip {

// Column names and the system's texts stand in the sources as UTF-8. Kept out of the family's public headers
// so that windows with a helper of the same name can still use the family.
using text::s;

// Amounts as the receipt windows show them.
using format::kAmountMask;

}  // namespace zitra::receipt_slip
