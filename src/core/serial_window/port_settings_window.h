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
    // False when the row could not be written (the store told why).
    std::function<bool(const PortRow&)> write;
    QStringList ports;    // the port list, in order ("COM1" ... )
    int storedPorts = 0;  // only the first so many entries are stored; choosing a later one keeps the stored
    std::function<QString(int index)> portValue;          // the stored text of a port entry
    std::function<int(const QString& stored)> portIndex;  // the entry of a stored text, -1 for none
    int line = 3;  // the line of the tick's text the weight is cut from, from 1
    int intervalMs = 2400;
    std::function<SerialLine*()> makeLine;
    std::function<QString(const QString& comName)> device;

    // Where the two programs' windows differ.
    // "Flow Control" follows "Baud Rate" in the group (else it is the last list).
    bool flowControlAfterBaudRate = false;
    // A number field takes any text and one that is no number is refused, told, when it is saved or tried
    // (else the field takes digits only as they are typed).
    bool numbersCheckedOnUse = false;
    // A stored code that names no list entry shows the entry of the line's default (else an empty code shows
    // the first entry and any other the last).
    bool unmatchedCodeShowsDefault = false;
    // Saving leaves a test under way running on what was stored (else saving ends the test).
    bool saveKeepsTestRunning = false;
};

// The settings window `Tportayalari`: six option lists, the three numbers that cut the weight out, and a live
// test on a port of its own.
QWidget* createPortSettingsWindow(session::FormContext& context, PortSettingsStore store);

}  // namespace zitra::serial
