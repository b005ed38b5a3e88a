#include "ui/field_keys.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScopeGuard>
#include <memory>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

// An event filter owned by the widget it watches; `handle` returns true for events it consumed.
class Hook : public QObject {
  public:
    Hook(QWidget* widget, std::function<bool(QEvent*)> handle) : QObject(widget), handle_(std::move(handle)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override try { return handle_(event); } catch (...) {
        return toldHandlerError(true);
    }

  private:
    std::function<bool(QEvent*)> handle_;
};

bool isKey(QEvent* event, Qt::Key key) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const bool enter = key == Qt::Key_Return && press->key() == Qt::Key_Enter;
    return (press->key() == key || enter) && (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void focusField(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
}

}  // namespace

bool isEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void onKey(QWidget* widget, Qt::Key key, std::function<void()> run) {
    new Hook(widget, [key, run = guarded(std::move(run))](QEvent* event) {
        if (!isKey(event, key))
            return false;
        run();
        return true;
    });
}

void onDoubleClick(QWidget* widget, std::function<void()> run) {
    new Hook(widget, [run = guarded(std::move(run))](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        run();
        return true;
    });
}

void onEnter(QWidget* widget, std::function<void()> run) {
    onKey(widget, Qt::Key_Return, std::move(run));
}

void onLeave(QWidget* widget, std::function<void()> run) {
    new Hook(widget, [run = guarded(std::move(run))](QEvent* event) {
        // A step that refuses what its field holds sends the focus back there, and so takes it from the field
        // the user went to: that field was not left by the user, and its own step, refusing in turn, would
        // send the focus back and forth between the two without end.
        static bool leaving = false;
        if (event->type() == QEvent::FocusOut && !leaving) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                leaving = true;
                const QScopeGuard done([] { leaving = false; });
                run();
            }
        }
        return false;
    });
}

void onFinish(QLineEdit* edit, std::function<void()> run) {
    // The line edit says a text is finished once per typing: on Enter, or as the focus leaves after a change
    // (from within that focus-out, after the filter has seen it). Said while a box or another window took the
    // focus, it finished nothing, and the line edit would not say it again when the clerk moves on: the
    // filter finishes such a text itself as the focus next goes to another field.
    struct Typing {
        bool away = false;         // the focus is with a box or another window
        bool unfinished = false;   // typed since the last finish
        bool toldByField = false;  // typed since the line edit last said the text was finished
    };
    auto typing = std::make_shared<Typing>();
    auto finish = std::make_shared<std::function<void()>>([typing, run = guarded(std::move(run))] {
        typing->unfinished = false;
        run();
    });
    new Hook(edit, [typing, finish](QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            typing->away = false;
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            typing->away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            if (!typing->away && typing->unfinished && !typing->toldByField)
                (*finish)();
        }
        return false;
    });
    ui::connect(edit, &QLineEdit::textEdited, edit, [typing] {
        typing->unfinished = true;
        typing->toldByField = true;
    });
    ui::connect(edit, &QLineEdit::editingFinished, edit, [typing, finish] {
        typing->toldByField = false;
        if (!typing->away)
            (*finish)();
    });
}

void onActivate(QWidget* window, std::function<void()> run) {
    new Hook(window, [run = guarded(std::move(run))](QEvent* event) {
        if (event->type() == QEvent::WindowActivate)
            run();
        return false;
    });
}

namespace {

// The field `step` places away from `from` along `order` that can take the focus now: a disabled or hidden
// one (a field the window's state switched off) is passed over, as Tab passes over it.
QWidget* reachableField(const QList<QWidget*>& order, qsizetype from, qsizetype step, bool wraps) {
    const qsizetype count = order.size();
    for (qsizetype moved = 1; moved < count; ++moved) {
        qsizetype i = from + step * moved;
        if (wraps)
            i = (i % count + count) % count;
        if (i < 0 || i >= count)
            return nullptr;
        QWidget* field = order[i];
        if (field->isEnabled() && field->isVisibleTo(field->window()))
            return field;
    }
    return nullptr;
}

}  // namespace

void chainFields(const QList<QWidget*>& order, ChainKeys keys) {
    const bool wraps = keys == ChainKeys::EnterWraps;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const auto go = [order, i, wraps](qsizetype step) {
            return [order, i, wraps, step] {
                if (QWidget* target = reachableField(order, i, step, wraps))
                    focusField(target);
            };
        };
        const bool list = qobject_cast<QComboBox*>(order[i]) != nullptr;
        const bool hasNext = i + 1 < order.size() || wraps;
        if (hasNext)
            onKey(order[i], Qt::Key_Return, go(1));
        if (keys == ChainKeys::EnterDownUp || (keys == ChainKeys::EnterArrows && !list)) {
            if (hasNext)
                onKey(order[i], Qt::Key_Down, go(1));
            if (i > 0)
                onKey(order[i], Qt::Key_Up, go(-1));
        }
        if (keys == ChainKeys::EnterArrows && list) {
            if (hasNext)
                onKey(order[i], Qt::Key_Right, go(1));
            if (i > 0)
                onKey(order[i], Qt::Key_Left, go(-1));
        }
    }
}

namespace {

// A field's ground and text colours. An invalid text colour leaves the field's own.
struct FieldColours {
    QColor ground;
    QColor text;
};

// Whether `popup` belongs to `field`: its drop-down list, its calendar or its context menu.
bool ownsPopup(const QWidget* field, const QWidget* popup) {
    for (const QWidget* up = popup; up; up = up->parentWidget())
        if (up == field)
            return true;
    return false;
}

// Paints through the palette, which changes no widget's style: a style sheet set here would make the field a
// new style object at each focus change, and a drop-down list that opens (and so moves the focus) would be
// laid out by the style freed under it. A list that cannot be typed into is drawn as a button, in the
// button's colours; the disabled look stays the style's own.
void paint(QWidget* field, const FieldColours& colours) {
    const auto* box = qobject_cast<QComboBox*>(field);
    const bool drawnAsButton = box && !box->isEditable();
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, colours.ground);
        if (colours.text.isValid())
            palette.setColor(group, QPalette::Text, colours.text);
        if (drawnAsButton) {
            palette.setColor(group, QPalette::Button, colours.ground);
            if (colours.text.isValid())
                palette.setColor(group, QPalette::ButtonText, colours.text);
        }
    }
    field->setPalette(palette);
}

// The field is painted `left` now and whenever it loses the focus, `focused` while it has it. Its own
// drop-down list, calendar or context menu takes the focus (and on a real screen the window's activation
// too) only while it stands: the field keeps its colours meanwhile.
void colourOnFocus(QWidget* field, const FieldColours& focused, const FieldColours& left) {
    paint(field, left);
    new Hook(field, [field, focused, left](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            paint(field, focused);
        else if (event->type() == QEvent::FocusOut && !ownsPopup(field, QApplication::activePopupWidget()))
            paint(field, left);
        return false;
    });
}

}  // namespace

void showFocusInNavy(QWidget* field) {
    colourOnFocus(field, {QColor(0, 0, 128), Qt::white}, {Qt::white, Qt::black});
}

void showFocusInSkyBlue(QWidget* field) {
    // The text keeps its colour.
    colourOnFocus(field, {QColor(0x87, 0xce, 0xeb), QColor()}, {Qt::white, QColor()});
}

}  // namespace zitra::ui
