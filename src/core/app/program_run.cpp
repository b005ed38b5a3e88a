/*
 * Sets up the services of one program run and opens its database connection. The constructor reads
 * the settings file and keeps any problem as text instead of throwing, so connect() can show it
 * later. connect() goes through connectWithSettings(), which turns a bad key or a refused login
 * into a prompter message and a null result, while openConnection() lets the exceptions through.
 */
#include "app/program_run.h"

#include <stdexcept>

#include "app/qt_translations.h"
#include "session/guarded_application.h"
#include "ui/application_start.h"

namespace zitra::app {

namespace {

settings::ServerSettings readSettings(const QString& path, QString& problem) {
    try {
        settings::ServerSettings read = settings::readServerSettings(path);
        problem = settings::connectionSettingsProblem(path, read);
        return read;
    } catch (const std::runtime_error& error) {
        // The read error is kept as text and default settings stand in, so construction goes on.
        problem = QString::fromStdString(error.what());
        return {};
    }
}

}  // namespace

// Members are built in header order: settingsProblem_ must come before serverSettings_, because
// readSettings() writes into it, and context_ comes last because it is given the others.
ProgramRun::ProgramRun()
    : settingsPath_(settings::serverSettingsPath()),
      serverSettings_(readSettings(settingsPath_, settingsProblem_)),
      context_(session_, prompter_, pickers_, fileDialogs_, clock_, serverSettings_) {
    // The pickers and the context need each other, so this link is set once both exist; pick()
    // dereferences it unchecked.
    pickers_.context = &context_;
    installQtTurkish(qtTranslator_);
    ui::startApplication();
    session::GuardedApplication::reportThrough(&prompter_);
}

ProgramRun::~ProgramRun() {
    // prompter_ is destroyed with this object, so its pointer must not stay registered.
    session::GuardedApplication::reportThrough(nullptr);
}

bool ProgramRun::connect() {
    // Stops here with the first read error, as the default settings left by a failed read could
    // yield a different message.
    if (!settingsProblem_.isEmpty()) {
        prompter_.error(settingsProblem_);
        return false;
    }
    database_ = connectWithSettings(prompter_, settingsPath_, serverSettings_, QStringLiteral("ERP"));
    // Also runs after a failure, when it hands the context a null database.
    context_.setDatabase(database_.get());
    return database_ != nullptr;
}

QString noConnectionSinceStartMessage() {
    return QStringLiteral(
        "Program açılırken veritabanı sunucusuna bağlanılamadı. Sunucu çalışır duruma gelince "
        "programı yeniden başlatın.");
}

std::unique_ptr<db::Database> openConnection(const settings::ServerSettings& settings,
                                             const QString& connectionName) {
    return std::make_unique<db::Database>(settings::connectionSettings(settings), connectionName);
}

std::unique_ptr<db::Database> connectWithSettings(session::Prompter& prompter, const QString& path,
                                                  const settings::ServerSettings& settings,
                                                  const QString& connectionName) {
    const QString problem = settings::connectionSettingsProblem(path, settings);
    if (!problem.isEmpty()) {
        prompter.error(problem);
        return nullptr;
    }
    try {
        return openConnection(settings, connectionName);
    } catch (const db::DbError& error) {
        prompter.error(error.message());
    } catch (const settings::SettingsError& error) {
        prompter.error(error.message());
    }
    return nullptr;
}

}  // namespace zitra::app
