#pragma once

#include <QPoint>
#include <Qt>

namespace zitra::testing {

// The mouse and the keyboard of the program's own X server (testing/x_server.h), worked through the server's
// test extension: what is sent arrives as a clerk's own input does, through the server's grabs and focus and
// the platform's handling of them, to whatever window the server gives it. Each call returns once the server
// has taken it; the program sees it when its event loop next runs.
class XInput {
  public:
    // Connects to the server DISPLAY names.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // False when there is no server or it has no test extension.
    bool isOpen() const { return display_ != nullptr; }

    // The pointer moved to a point of the screen.
    void moveTo(QPoint global);
    // The pointer moved there and the left button pressed and released.
    void click(QPoint global);
    // The key pressed and released with the modifiers held down meanwhile. The keys a clerk moves and
    // chooses with: Escape, Return, Tab, the arrows, F1 to F12.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Whether the server's keyboard focus is on the window (a QWidget's winId()): where the keys go, which
    // the program learns of a moment later.
    bool hasFocus(unsigned long window);

  private:
    void* display_ = nullptr;  // the Xlib connection, kept out of this header with the macros Xlib brings
};

}  // namespace zitra::testing
