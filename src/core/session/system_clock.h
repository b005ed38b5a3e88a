/*
 * Declares the clock that answers with the computer's own local time.
 */
#pragma once

#include "session/clock.h"

namespace zitra::session {

class SystemClock : public Clock {
  public:
    QDate today() const override;
    QDateTime now() const override;
};

}  // namespace zitra::session
