#pragma once

#include <QMdiSubWindow>

class QMdiArea;

namespace zitra::shell {

// A child window of the main window's frame that stays for the whole run: no border icons and no system
// menu, so it cannot be closed, minimised or restored, and it maximises itself again whenever it is
// activated or its state changes. A close request is refused, so the widget it holds (and whatever timers
// that widget owns) lives until the frame itself goes.
class PinnedSubWindow : public QMdiSubWindow {
  public:
    explicit PinnedSubWindow(QWidget* content);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void maximiseLater();
};

// Puts `content` into the frame as a pinned child window and shows it maximised.
PinnedSubWindow* addPinnedSubWindow(QMdiArea& area, QWidget* content);

}  // namespace zitra::shell
