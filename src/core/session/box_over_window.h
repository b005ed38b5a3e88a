#pragma once

#include <QMessageBox>
#include <QPointer>
#include <memory>

namespace zitra::session {

// A message box over the active window, owned by the code that runs it alone. The window is its parent only
// to place it: centred over it, kept above it, modal to it. A window that closes while the box stands closes
// the box first and lets go of it, so the window's end never ends the box; and the window's deletion waits
// until the box's loop has returned, so the code that asked (most often the window's own) goes on with its
// window still there, and the window goes once that code has returned to the event loop.
class BoxOverWindow {
  public:
    BoxOverWindow();
    ~BoxOverWindow();
    BoxOverWindow(const BoxOverWindow&) = delete;
    BoxOverWindow& operator=(const BoxOverWindow&) = delete;

    QMessageBox& box() { return *box_; }
    // The window the box stands over; null when there was no active window or it has gone since.
    QWidget* window() const { return window_; }

    // Runs the box's modal loop until it is answered, or its window closes it.
    void exec();
    // The button that answered the box; null when it was closed without one (Esc with no escape button, or
    // its window closing).
    QAbstractButton* clickedButton() const;
    // The standard button that answered it; NoButton when none did.
    QMessageBox::StandardButton clickedStandardButton() const;
    // Whether the box's window closed it.
    bool closedByWindow() const;

  private:
    class WindowWatch;
    QPointer<QWidget> window_;
    QPointer<QMessageBox> box_;
    std::unique_ptr<WindowWatch> watch_;
    bool closedByWindow_ = false;
};

}  // namespace zitra::session
