#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zitra::serial::test_support {

// Lets the event loop deliver what the pseudo-terminal has sent for a while.
inline void settle(int milliseconds = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace zitra::serial::test_support
