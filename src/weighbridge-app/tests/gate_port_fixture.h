#pragma once

// What the gate windows' tests share for a serial line reached through a pseudo-terminal.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace zitra::weighbridge::gate_tests {

// Runs the event loop for a while, so that bytes written to the peer reach the window's port.
inline void settle(int milliseconds = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// server.ini in the program folder `home`, naming `device` as COM1.
inline ::testing::AssertionResult nameComPort(const QString& home, const QString& device) {
    QFile ini(QDir(home).filePath("server.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "server.ini cannot be written in " << home.toStdString();
    ini.write("[COMPORTS]\nCOM1=" + device.toUtf8() + "\n");
    return ::testing::AssertionSuccess();
}

}  // namespace zitra::weighbridge::gate_tests
