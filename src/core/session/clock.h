#pragma once

#include <QDate>
#include <QDateTime>
#include <chrono>

namespace zitra::session {

// "Today" is the workstation's clock, not the server's.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
    // How long typing must pause before a list runs its search.
    virtual std::chrono::milliseconds typingPause() const { return std::chrono::milliseconds(250); }
};

}  // namespace zitra::session
