#include "ui/field_keys.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    bool eventFilter(QObject*, QEvent* event) override { return handle_(event); }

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
    // The line edit says a lost focus finished its text from within the focus-out the filter has just seen.
    auto away = std::make_shared<bool>(false);
    new Hook(edit, [away](QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            *away = false;
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            *away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        }
        return false;
    });
    ui::connect(edit, &QLineEdit::editingFinished, edit, [away, run = std::move(run)] {
        if (!*away)
            run();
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

void showFocusInNavy(QWidget* field) {
    new Hook(field, [field](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            field->setStyleSheet(QStringLiteral("background-color: navy; color: white;"));
        else if (event->type() == QEvent::FocusOut)
            field->setStyleSheet(QString());
        return false;
    });
}

void showFocusInSkyBlue(QWidget* field) {
    field->setStyleSheet(QStringLiteral("background-color: white;"));
    new Hook(field, [field](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            field->setStyleSheet(QStringLiteral("background-color: #87ceeb;"));
        else if (event->type() == QEvent::FocusOut)
            field->setStyleSheet(QStringLiteral("background-color: white;"));
        return false;
    });
}

}  // namespace zitra::ui
