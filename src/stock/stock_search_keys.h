#pragma once

#include <QStringList>

#include "browse/name_search.h"

namespace zitra::stock {

// The columns of `stok` that keep a search key (browse/name_search.h): the card's name and its code, the two
// the lists search among a packing group's hundred thousand cards.
inline const QStringList& stockSearchKeys() {
    static const QStringList keys{QStringLiteral("ADI"), QStringLiteral("KODU")};
    return keys;
}

inline browse::SearchField stockSearchField(const QString& column) {
    return {column, stockSearchKeys().contains(column)};
}

}  // namespace zitra::stock
