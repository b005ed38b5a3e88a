#pragma once

#include <QString>

namespace zitra::receipt_slip {

// Column names and the system's texts stand in the sources as UTF-8. Kept out of the family's public headers
// so that windows with a helper of the same name can still use the family.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Amounts as the receipt windows show them.
inline const QString kAmountMask = QStringLiteral("###,##0.#0");

}  // namespace zitra::receipt_slip
