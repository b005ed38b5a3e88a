#pragma once

#include <QVariant>

// What the stock card's own files share (stock_card_form, _pages, _fields, _keys).
namespace zitra::stock::card_parts {

// The card's three group levels: main, sub and detail group.
inline constexpr const char* kGroupColumns[3] = {"GRUPKODU", "GRUPKODU1", "GRUPKODU2"};

inline double number(const QVariant& value) {
    return value.toDouble();
}

}  // namespace zitra::stock::card_parts
