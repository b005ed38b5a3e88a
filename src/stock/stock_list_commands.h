#pragma once

#include <functional>

#include "session/form_context.h"

class QWidget;

namespace zitra::browse {
class BrowserWidget;
}

namespace zitra::stock {

// The context-menu commands the stock card lists share, each with its key (the window passes its key presses
// through handleListWindowKey). Commands of windows not built yet show disabled.

// "Ekle", "Terazi İçin Stok Ekle", "Değiştir" (roles "S" and "A") and "İncele" of the current card.
void addStockCardCommands(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser);
// "Stok Hareketleri", "Stok Ekstresi", the four label commands and "Stok Grup Aktarma".
void addStockSideCommands(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser);
// ".": every listed card becomes active in one transaction and the user is told how many changed; `before`
// may refuse (a row typed in the grid that cannot be written).
void addMarkActiveCommand(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser,
                          std::function<bool()> before = {});
// "Stok Gruplarına Göre Listele": one item per main group filtering the listed cards, and one that lifts it.
void addStockGroupMenu(QWidget* window, browse::BrowserWidget* browser);

}  // namespace zitra::stock
