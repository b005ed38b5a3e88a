// Compiled on its own (see CMakeLists.txt): Xlib's headers define macros (FocusIn, KeyPress, None...) that
// would break the Qt code compiled after it in a batch.
#include "testing/x_input.h"

#include <stdexcept>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace zitra::testing {

namespace {

// The header keeps the connection as a plain pointer, so each Xlib call gets its type back through
// here.
Display* connection(void* display) {
    return static_cast<Display*>(display);
}

KeySym symbolOf(Qt::Key key) {
    // Qt and X both number the function keys consecutively, so the distance from F1 carries over:
    // Qt::Key_F3 lies 2 past Qt::Key_F1 and gives XK_F1 + 2, which is XK_F3.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Escape:
            return XK_Escape;
        case Qt::Key_Return:
            return XK_Return;
        case Qt::Key_Tab:
            return XK_Tab;
        case Qt::Key_Down:
            return XK_Down;
        case Qt::Key_Up:
            return XK_Up;
        case Qt::Key_Left:
            return XK_Left;
        case Qt::Key_Right:
            return XK_Right;
        default:
            throw std::invalid_argument("XInput::press: a key it does not send");
    }
}

}  // namespace

XInput::XInput() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The query insists on all four outputs, though only its yes or no is used here. The member is
    // set after this test, so a non-null display_ means both a connection and the extension, and
    // the other methods check nothing else.
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    display_ = display;
}

XInput::~XInput() {
    if (display_)
        XCloseDisplay(connection(display_));
}

void XInput::moveTo(QPoint global) {
    if (!display_)
        return;
    // Screen -1 stands for the screen the pointer is already on. XSync then flushes the request
    // and waits until the server has processed it.
    XTestFakeMotionEvent(connection(display_), -1, global.x(), global.y(), CurrentTime);
    XSync(connection(display_), False);
}

void XInput::click(QPoint global) {
    if (!display_)
        return;
    Display* display = connection(display_);
    // The motion goes first because a button event carries no position: it lands wherever the
    // pointer is.
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void XInput::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!display_)
        return;
    Display* display = connection(display_);
    std::vector<KeyCode> held;
    if (modifiers & Qt::ShiftModifier)
        held.push_back(XKeysymToKeycode(display, XK_Shift_L));
    if (modifiers & Qt::ControlModifier)
        held.push_back(XKeysymToKeycode(display, XK_Control_L));
    if (modifiers & Qt::AltModifier)
        held.push_back(XKeysymToKeycode(display, XK_Alt_L));
    for (const KeyCode code : held) XTestFakeKeyEvent(display, code, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(display, symbolOf(key));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // The modifiers are let go in the reverse of the order they went down, after the key itself,
    // so the key's press and release both happen under them.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    XSync(display, False);
}

bool XInput::hasFocus(unsigned long window) {
    // Zero is refused up front because X also reports "no focus" as window 0, which would
    // otherwise compare equal.
    if (!display_ || window == 0)
        return false;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(connection(display_), &focused, &revert);
    return focused == window;
}

}  // namespace zitra::testing
