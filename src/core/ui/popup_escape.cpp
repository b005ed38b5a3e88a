#include "ui/popup_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

namespace zitra::ui {

namespace {

// A shortcut is looked for only when nothing takes the key first (its shortcut override): taking Esc there
// while a pop-up stands leaves the key to the pop-up, which closes on it.
class PopupEscape : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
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
