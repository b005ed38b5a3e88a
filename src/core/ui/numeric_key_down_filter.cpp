#include "ui/numeric_key_down_filter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/guarded.h"
#include "ui/numeric_key_press_filter.h"

namespace zitra::ui {

namespace {

// A key from the keypad is the same key (Insert, Left...) to this rule; only its digits differ.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent& event) {
    return event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
}

bool isAllowedKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return !event.modifiers().testFlag(Qt::KeypadModifier);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return true;
    }
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

QLineEdit* lineEditOf(QObject* watched) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        return edit;
    }
    return watched->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A minus before the first digit or decimal mark, with a digit after it: a negative figure.
bool isNegativeFigure(const QString& text) {
    bool minus = false;
    for (QChar c : text) {
        if (c == u'-') {
            minus = true;
        } else if (c >= u'0' && c <= u'9') {
            return minus;
        } else if (!minus && NumericKeyPressFilter::isDecimalMark(c)) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool NumericKeyDownFilter::isPasteKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    return (event.key() == Qt::Key_V && modifiers == Qt::ControlModifier) ||
           (event.key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier);
}

void NumericKeyDownFilter::pasteNumber(QLineEdit* field) {
    if (field == nullptr || field->isReadOnly()) {
        return;
    }
    const QString clipboard = QGuiApplication::clipboard()->text();
    if (isNegativeFigure(clipboard)) {
        emit pasteRefused(field, clipboard.trimmed());
        return;
    }
    // The decimal marks stay with the digits: "1,5" dropped to "15" would be a number ten times too large.
    QString pasted;
    for (QChar c : clipboard) {
        if ((c >= u'0' && c <= u'9') || NumericKeyPressFilter::isDecimalMark(c)) {
            pasted += c;
        }
    }
    if (pasted.isEmpty()) {
        return;
    }
    // The text goes in before a selection instead of replacing it.
    const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    field->deselect();
    field->setCursorPosition(caret);
    field->insert(pasted);
}

bool NumericKeyDownFilter::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isPasteKey(*key)) {
        pasteNumber(lineEditOf(watched));
        return true;
    }
    if (isAllowedKey(*key)) {
        return false;
    }
    return NumericKeyPressFilter::charactersOf(*key).isEmpty();
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::ui
