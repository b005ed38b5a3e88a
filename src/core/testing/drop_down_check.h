#pragma once

#include <QStringList>

class QWidget;

namespace zitra::testing {

// Every drop-down list of a window used as a clerk uses it, the mouse and the keys going through the window
// as the platform delivers them (testing/shown_window_walk.h runs it on a real X server): each list box the
// window shows enabled, on every page of its tabs (each tab chosen by a click), has its list opened by a
// click on its arrow and closed by Esc, opened by Alt+Down and closed by Esc, then opened by a click once
// more and another entry chosen by a click in the list. A box with no entry opens no list; it is clicked all
// the same. The faults: a list that does not open or does not close, a window that Esc closed instead, an
// entry the click did not choose.
class DropDownCheck {
  public:
    QStringList operator()(QWidget* window);

    // What the check reached so far: the boxes, those whose list had entries, and the entries chosen.
    int boxes() const { return boxes_; }
    int listsOpened() const { return listsOpened_; }
    int entriesChosen() const { return entriesChosen_; }

  private:
    int boxes_ = 0;
    int listsOpened_ = 0;
    int entriesChosen_ = 0;
};

}  // namespace zitra::testing
