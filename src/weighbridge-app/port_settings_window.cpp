#include "weighbridge-app/port_settings_window.h"

#include "db/db_error.h"
#include "serial/com_ports.h"
#include "serial_window/port_settings_window.h"
#include "session/form_context.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/port_store.h"

namespace zitra::weighbridge {

serial::PortSettingsStore gatePortSettingsStore(session::FormContext& context, const LineMaker& makeLine) {
    serial::PortSettingsStore store;
    // The row every weighbridge PC shares; a database error is told and leaves the lists at their defaults.
    store.read = [&context] {
        try {
            return readPortRow(gateDatabase(context)).value_or(serial::PortRow{});
        } catch (const db::DbError& error) {
            context.prompter().error(error.message());
            return serial::PortRow{};
        }
    };
    store.write = [&context](const serial::PortRow& row) {
        try {
            writePortRow(gateDatabase(context), row);
            return true;
        } catch (const db::DbError& error) {
            context.prompter().error(error.message());
            return false;
        }
    };
    store.ports = serial::portChoices();
    store.storedPorts = int(store.ports.size());
    // The port is kept as its list position, like the other five.
    store.portValue = [](int index) { return QString::number(index); };
    store.portIndex = [](const QString& stored) {
        return serial::codePosition(stored, serial::portChoices()).value_or(-1);
    };
    store.line = 6;
    store.intervalMs = 1000;
    store.makeLine = makeLine;
    store.device = [](const QString& comName) { return serial::deviceForComName(comName); };
    store.flowControlAfterBaudRate = true;
    store.numbersCheckedOnUse = true;
    store.unmatchedCodeShowsDefault = true;
    store.saveKeepsTestRunning = true;
    return store;
}

QWidget* createPortSettingsWindow(session::FormContext& context, const LineMaker& makeLine) {
    return serial::createPortSettingsWindow(context, gatePortSettingsStore(context, makeLine));
}

}  // namespace zitra::weighbridge
