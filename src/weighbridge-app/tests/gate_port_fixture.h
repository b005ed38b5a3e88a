#pragma once

// What the gate windows' tests share for a serial line reached through a pseudo-terminal.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "serial/tests/settle.h"

namespace zitra::weighbridge::gate_tests {

using serial::test_support::settle;

// server.ini in the program folder `home`, naming `device` as COM1.
inline ::testing::AssertionResult nameComPort(const QString& home, const QString& device) {
    QFile ini(QDir(home).filePath("server.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "server.ini cannot be written in " << home.toStdString();
    ini.write("[COMPORTS]\nCOM1=" + device.toUtf8() + "\n");
    return ::testing::AssertionSuccess();
}

}  // namespace zitra::weighbridge::gate_tests
