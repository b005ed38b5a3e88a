#pragma once

#include <QString>

#include "session/form_context.h"

namespace zitra::stock {

// "Değiştir" of the price lists: only roles "S" and "A" may change a card ("Değiştirme Yetkiniz Yok"
// otherwise); a row without a code opens nothing.
void changeStockCardFromList(session::FormContext& ctx, const QString& code);

}  // namespace zitra::stock
