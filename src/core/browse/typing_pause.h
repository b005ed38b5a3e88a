#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zitra::browse {

// Runs a list's search once typing pauses, so each keystroke costs nothing and a newer keystroke replaces
// the search an older one was waiting for. A pick (Enter, a double-click, "Tamam") calls flush() first: a
// scanner sends its Enter within milliseconds of the last digit, and the pick must act on that search's
// result, never on the previous one.
class TypingPause : public QObject {
  public:
    static constexpr std::chrono::milliseconds kDefaultPause{250};

    TypingPause(std::function<void()> search, QObject* parent);

    // With no pause the search runs at once, as each key is typed.
    void setPause(std::chrono::milliseconds pause);
    void typed();
    // A waiting search runs now; nothing happens when none waits.
    void flush();
    // Another action (a group, "Tüm Stoklar") replaced the list: the waiting search is dropped.
    void cancel();
    bool waiting() const { return timer_.isActive(); }

  private:
    std::function<void()> search_;
    std::chrono::milliseconds pause_ = kDefaultPause;
    QTimer timer_;
};

}  // namespace zitra::browse
