#pragma once

#include <sys/types.h>

#include <QString>

// What the offscreen platform cannot show (a drop-down list's pop-up taking the focus, a window manager's
// frame and placement) is seen on a real X server: Xvfb with a screen of 1024 x 768, on a display number no
// other server holds, and openbox on it where a window manager is wanted. A test program asks for one through
// its environment (ZITRA_TEST_X_SERVER, see startOwnDisplay); its main starts it before the program's Qt
// application connects and ends it after the application has gone.
namespace zitra::testing {

class XServer {
  public:
    enum class WindowManager { None, Openbox };

    // Starts Xvfb and, when asked, the window manager, and waits until each answers. Where either cannot
    // start, failure() says why and nothing of it stays running.
    explicit XServer(WindowManager manager);
    // Ends the window manager, then the server. Both also end with the test program, should it end first.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return failure_.isEmpty(); }
    const QString& failure() const { return failure_; }
    // ":N", as DISPLAY names it.
    QString display() const;
    WindowManager windowManager() const { return manager_; }

  private:
    void startServer();
    void startWindowManager();
    void stop();

    WindowManager manager_;
    pid_t server_ = 0;
    pid_t windowManager_ = 0;
    int number_ = -1;
    QString failure_;
};

// For the tests' main, before its Qt application is made: when ZITRA_TEST_X_SERVER is "bare" (no window
// manager) or "openbox", starts the program's own X server and points DISPLAY and the platform (xcb) at it;
// where it cannot start, the program runs offscreen and ownDisplayFailure() says why. Without the variable
// nothing is started.
void startOwnDisplay();
// Ends the display startOwnDisplay started, after the Qt application has gone.
void endOwnDisplay();
// Empty when the program's windows are on an X server of its own; otherwise why they are not, for a test
// that needs one to skip with.
QString ownDisplayFailure();
// The window manager of the program's own display (None without one).
XServer::WindowManager ownDisplayWindowManager();

}  // namespace zitra::testing
