#pragma once

#include <QVariantMap>
#include <optional>

#include "db/database.h"
#include "db/one_row_save.h"
#include "session/prompter.h"

namespace zitra::session {

// Reads back the save whose commit went unanswered that `saves` remembers, the window now holding `shown`.
// If that commit landed, the user is told "Kayıt yapılmış." and what it stored is returned; nothing when
// there is no such save or its commit did not land. A read that fails is thrown as it came, and the save
// stays remembered.
std::optional<db::StoodSave> readBackSave(Prompter& prompter, db::Database& db, db::OneRowSave& saves,
                                          const QVariantMap& shown = {});

}  // namespace zitra::session
