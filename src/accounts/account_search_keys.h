#pragma once

#include <QStringList>

namespace zitra::accounts {

// The columns of `firma` that keep a search key (browse/name_search.h): the account name, searched among a
// packing group's twenty thousand accounts.
inline const QStringList& accountSearchKeys() {
    static const QStringList keys{QStringLiteral("FIRMAADI")};
    return keys;
}

}  // namespace zitra::accounts
