/*
 * Plays a serial line in memory: open() records what it was asked for and obeys refuseWith, and
 * bytes or a break reach the listeners only while the line is open.
 */
#include "serial/fake_serial_line.h"

namespace zitra::serial {

bool FakeSerialLine::open(const QString& device, const SerialSettings& settings) {
    ++opens;
    openedDevice = device;
    openedSettings = settings;
    error_ = refuseWith;
    open_ = refuseWith.isEmpty();
    return open_;
}

void FakeSerialLine::feed(const QByteArray& bytes) {
    if (open_)
        emit received(bytes);
}

void FakeSerialLine::breakLine(const QString& error) {
    if (!open_)
        return;
    // The state changes before the signal goes out, so a slot that asks isOpen() or errorString()
    // already sees the broken line.
    open_ = false;
    error_ = error;
    emit failed(error);
}

}  // namespace zitra::serial
