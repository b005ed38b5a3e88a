/*
 * Lets settle decide whether the earlier save stands; if it throws, the exception leaves before
 * any message is shown.
 */
#include "session/save_read_back.h"

namespace zitra::session {

std::optional<db::StoodSave> readBackSave(Prompter& prompter, db::Database& db, db::OneRowSave& saves,
                                          const QVariantMap& shown) {
    std::optional<db::StoodSave> stood = saves.settle(db, shown);
    if (stood)
        prompter.information(db::savedAlreadyMessage());
    return stood;
}

}  // namespace zitra::session
