#include "ui/popup_escape.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace zitra::ui {

namespace {

class PopupEscape : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Accepted, the key is no shortcut: it goes on as a key press, to the pop-up that has the keyboard.
        key->accept();
        return true;
    }
};

}  // namespace

void installPopupEscape(QObject* application) {
    static QPointer<PopupEscape> filter;
    if (application && !filter) {
        filter = new PopupEscape(application);
        application->installEventFilter(filter);
    }
}

}  // namespace zitra::ui
