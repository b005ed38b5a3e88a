#include "ui/field_keys.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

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
    new Hook(widget, [key, run = std::move(run)](QEvent* event) {
        if (!isKey(event, key))
            return false;
        run();
        return true;
    });
}

void onDoubleClick(QWidget* widget, std::function<void()> run) {
    new Hook(widget, [run = std::move(run)](QEvent* event) {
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
    new Hook(widget, [run = std::move(run)](QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                run();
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
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [away, run = std::move(run)] {
        if (!*away)
            run();
    });
}

void onActivate(QWidget* window, std::function<void()> run) {
    new Hook(window, [run = std::move(run)](QEvent* event) {
        if (event->type() == QEvent::WindowActivate)
            run();
        return false;
    });
}

void chainFields(const QList<QWidget*>& order, ChainKeys keys) {
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size()            ? order[i + 1]
                        : keys == ChainKeys::EnterWraps ? order.front()
                                                        : nullptr;
        if (next) {
            onKey(order[i], Qt::Key_Return, [next] { focusField(next); });
            if (keys == ChainKeys::EnterDownUp)
                onKey(order[i], Qt::Key_Down, [next] { focusField(next); });
        }
        if (keys == ChainKeys::EnterDownUp && i > 0) {
            QWidget* previous = order[i - 1];
            onKey(order[i], Qt::Key_Up, [previous] { focusField(previous); });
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

}  // namespace zitra::ui
