#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::documents {

// A table or column name quoted for a statement: short, since the family's statements name many of them.
inline QString q(const QString& identifier) {
    return db::quoteIdentifier(identifier);
}

}  // namespace zitra::documents
