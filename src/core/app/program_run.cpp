#include "app/program_run.h"

namespace zitra::app {

ProgramRun::ProgramRun()
    : serverSettings_(settings::readServerSettings(settings::serverSettingsPath())),
      context_(session_, prompter_, pickers_, fileDialogs_, clock_, serverSettings_) {
    pickers_.context = &context_;
}

bool ProgramRun::connect() {
    try {
        database_ = openConnection(serverSettings_, QStringLiteral("ERP"));
    } catch (const db::DbError& error) {
        prompter_.error(error.message());
        return false;
    }
    context_.setDatabase(database_.get());
    return true;
}

std::unique_ptr<db::Database> openConnection(const settings::ServerSettings& settings,
                                             const QString& connectionName) {
    return std::make_unique<db::Database>(settings::connectionSettings(settings), connectionName);
}

}  // namespace zitra::app
