#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::shell {

// One kind of master data that can be copied from one company to another.
struct CopyOption {
    const char* caption;
    const char* table;         // null: the option starts nothing
    const char* targetExists;  // the refusal when the target company has rows of the table
};
const std::vector<CopyOption>& copyOptions();

// Company codes are as wide as `SIRKOD`.
inline constexpr int kCompanyCodeWidth = 3;

struct CopyResult {
    // Empty when the copy ran (or the option starts nothing); otherwise what the user is told.
    QString refusal;
    enum class Field { None, Source, Target } focus = Field::None;
    int copied = 0;
};

// Writes every row of the option's table of the source company again under the target company, all in one
// transaction and only when the target has no row of the table yet: rows are inserted, never replaced. A row
// added to the target meanwhile (a duplicate key) rolls everything back with the target-exists refusal; other
// database failures roll back and throw db::DbError. Stock cards get new row numbers and start with every
// running total at 0, since the target has none of the documents behind them. `progress` gets whole percents.
CopyResult copyBetweenCompanies(db::Database& db, int option, const QString& source, const QString& target,
                                const std::function<void(int)>& progress = {});

}  // namespace zitra::shell
