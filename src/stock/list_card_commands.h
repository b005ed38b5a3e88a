#pragma once

#include <QString>

#include "session/form_context.h"

class QKeyEvent;
class QWidget;

namespace zitra::stock {

// The label printing screen the stock lists open.
inline const QString kLabelScreen = QStringLiteral("Tbarkod");

// Only roles "S" and "A" may change from the stock lists; anyone else is told "Değiştirme Yetkiniz Yok".
bool mayChangeFromList(session::FormContext& ctx);

// "Değiştir" of the stock lists: the role check above, then the card of `code`; a row without a code opens
// nothing.
void changeStockCardFromList(session::FormContext& ctx, const QString& code);

// The keys of a stock list window: Esc closes it, the rest run its keyed commands. False when the key is
// neither, for the window to pass on.
bool handleListWindowKey(QWidget* window, const QKeyEvent* event);

}  // namespace zitra::stock
