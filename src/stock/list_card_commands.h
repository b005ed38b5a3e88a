#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "session/form_context.h"

class QKeyEvent;
class QWidget;

namespace zitra::browse {
class BrowserWidget;
}

namespace zitra::stock {

// The label printing screen the stock lists open.
inline const QString kLabelScreen = QStringLiteral("Tbarkod");

// A label command of a stock window: one label screen at a time (while one stands, its message and nothing
// else), the command's kind and source flags raised, and `rows` (the window's current row or every listed
// row, as they stand now) handed to the screen, which turns them into items by the source flag.
void openStockLabels(session::FormContext& ctx, QWidget* source, double session::TSirketBilgileri::*kind,
                     double session::TSirketBilgileri::*sourceFlag, std::vector<QVariantMap> rows);

// What a list's label command hands: every listed row, or the current one (none in an empty list).
std::vector<QVariantMap> handedRows(const browse::BrowserWidget& browser, bool every);

// Only roles "S" and "A" may change from the stock lists; anyone else is told "Değiştirme Yetkiniz Yok".
bool mayChangeFromList(session::FormContext& ctx);

// "Değiştir" of the stock lists: the role check above, then the card of `code`; a row without a code opens
// nothing.
void changeStockCardFromList(session::FormContext& ctx, const QString& code);

// The keys of a stock list window: Esc closes it, the rest run its keyed commands. False when the key is
// neither, for the window to pass on.
bool handleListWindowKey(QWidget* window, const QKeyEvent* event);

}  // namespace zitra::stock
