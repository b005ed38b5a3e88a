#pragma once

#include <QMainWindow>

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

inline constexpr const char* kProgramTitle = "Dorvantek Kantar";

// The gate's main window: menus and header buttons that open the weighing and definition windows, and the
// clock in the status bar.
QMainWindow* createMainWindow(session::FormContext& context, bool connected);

}  // namespace zitra::weighbridge
