/*
 * Answers from the machine's local date and time, read at each call.
 */
#include "session/system_clock.h"

namespace zitra::session {

QDate SystemClock::today() const {
    return QDate::currentDate();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

}  // namespace zitra::session
