/*
 * Judges each key press by its key first and then by its text; returning true swallows the press,
 * false lets it go on to the field.
 */
#include "ui/numeric_key_press_filter.h"
#include "ui/guarded.h"

#include <QKeyEvent>

#include <algorithm>

namespace zitra::ui {

namespace {

bool isWindowKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

bool isPassingCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || NumericKeyPressFilter::isDecimalMark(c);
}

}  // namespace

bool NumericKeyPressFilter::isDecimalMark(QChar c) {
    return c == u'.' || c == u',';
}

QString NumericKeyPressFilter::charactersOf(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Delete) {
        return QString();
    }
    return event.text();
}

bool NumericKeyPressFilter::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        // These keys carry control characters as their text, which the digit check below would
        // swallow.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
            return false;
        default:
            break;
    }
    if (isWindowKey(key->key())) {
        return false;
    }
    const QString characters = charactersOf(*key);
    // An empty text satisfies all_of, so a key that types nothing passes; "7" and "," pass too,
    // while one other character swallows the whole press.
    return !std::all_of(characters.begin(), characters.end(), isPassingCharacter);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::ui
