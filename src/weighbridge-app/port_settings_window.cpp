#include "weighbridge-app/port_settings_window.h"

#include <memory>
#include <optional>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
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
    // The window reads the row when it is shown and again just before it writes (for the port it keeps), so
    // the counter of the row the user saw and edited is the one read before that last read.
    struct Loaded {
        PortCounter shown;
        PortCounter latest;
        std::optional<qlonglong> unansweredMark;  // a write whose commit went unanswered
    };
    auto loaded = std::make_shared<Loaded>();
    store.read = [&context, loaded] {
        loaded->shown = loaded->latest;
        try {
            const auto stored = readStoredPort(gateDatabase(context));
            loaded->latest = stored ? PortCounter(stored->counter) : std::nullopt;
            return stored ? stored->row : serial::PortRow{};
        } catch (const db::DbError& error) {
            context.prompter().error(error.message());
            return serial::PortRow{};
        }
    };
    store.write = [&context, loaded](const serial::PortRow& row) {
        // A refused write leaves the window on the row it showed: the next save reads again.
        loaded->latest = loaded->shown;
        const qlonglong mark = db::saveMark();
        try {
            db::Database& db = gateDatabase(context);
            // A write whose commit went unanswered but landed is this window's own: what it holds goes over
            // it.
            if (const auto unanswered = std::exchange(loaded->unansweredMark, std::nullopt);
                unanswered && portSavedWith(db, *unanswered)) {
                loaded->latest = *unanswered;
                context.prompter().information(db::savedAlreadyMessage());
            }
            writePortRow(db, row, loaded->latest, mark);
            loaded->latest = mark;
            return true;
        } catch (const db::StaleWindow&) {
            context.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            return false;
        } catch (const db::DbError& error) {
            // The commit may have landed: the next save looks for this write's mark first.
            if (db::isCommitInDoubt(error))
                loaded->unansweredMark = mark;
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
