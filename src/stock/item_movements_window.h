#pragma once

#include <QString>

class QWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::stock {

inline constexpr const char* kItemMovementsClass = "Tstok_hareket";

// "Stok  Hareketleri" for the item named by the login state's stock code and name hand-offs, which it
// empties when it closes.
QWidget* createItemMovementsWindow(session::FormContext& ctx);

}  // namespace zitra::stock
