/*
 * Builds the results of commands that did not finish: a refusal can name a field and a line for
 * the focus, a failure carries only its message, and a stale window is a refusal with its own
 * title.
 */
#include "documents/family/command_result.h"

#include "db/change_counter.h"

namespace zitra::documents {

CommandResult CommandResult::refused(QString message, QString field, int line) {
    CommandResult result;
    result.outcome = Outcome::Refused;
    result.message = std::move(message);
    result.field = std::move(field);
    result.line = line;
    return result;
}

CommandResult CommandResult::staleWindow() {
    CommandResult result = refused(db::staleWindowMessage());
    result.title = db::staleWindowTitle();
    return result;
}

CommandResult CommandResult::failed(QString message) {
    CommandResult result;
    result.outcome = Outcome::Failed;
    result.message = std::move(message);
    return result;
}

}  // namespace zitra::documents
