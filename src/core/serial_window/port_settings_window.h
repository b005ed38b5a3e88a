#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "serial/port_settings.h"
#include "serial/serial_line.h"
#include "session/form_context.h"

namespace zitra::serial {

// What a program puts behind the port settings window "PORT OKUMA AYARLARI": where its row is kept, how the
// port is written there, which line of the text the test cuts from and how often.
struct PortSettingsStore {
    std::function<PortRow()> read;
    std::function<void(const PortRow&)> write;
    QStringList ports;    // the port list, in order ("COM1" ... )
    int storedPorts = 0;  // only the first so many entries are stored; choosing a later one keeps the stored
    std::function<QString(int index)> portValue;          // the stored text of a port entry
    std::function<int(const QString& stored)> portIndex;  // the entry of a stored text, -1 for none
    int line = 3;  // the line of the tick's text the weight is cut from, from 1
    int intervalMs = 2400;
    std::function<SerialLine*()> makeLine;
    std::function<QString(const QString& comName)> device;
};

// The settings window `Tportayalari`: six option lists, the three numbers that cut the weight out, and a live
// test on a port of its own.
QWidget* createPortSettingsWindow(session::FormContext& context, PortSettingsStore store);

}  // namespace zitra::serial
