#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace zitra::stock {

// How a chain of fields answers the keyboard.
enum class ChainKeys {
    EnterDownUp,  // Enter and Down go to the next field, Up to the previous one
    EnterOnly,    // Enter goes to the next field; the arrows keep their own meaning
    EnterWraps,   // as EnterOnly, and Enter in the last field goes back to the first
};

// Moves the focus along `order` as `keys` says.
void chainFields(const QList<QWidget*>& order, ChainKeys keys);

// Runs `run` on that key in the field (without modifiers) instead of the field's own handling.
void onKey(QWidget* field, Qt::Key key, std::function<void()> run);

// The field that has the focus is shown white on navy.
void showFocusInNavy(QWidget* field);

}  // namespace zitra::stock
