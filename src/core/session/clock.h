#pragma once

#include <QDate>
#include <QDateTime>

namespace zitra::session {

// "Today" is the workstation's clock, not the server's.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

}  // namespace zitra::session
