#include "ui/application_start.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/popup_escape.h"
#include "ui/window_focus.h"
#include "ui/window_room.h"

namespace zitra::ui {

namespace {

const std::pair<const char*, const char*> kSuiteFonts[] = {{"Arial", "Liberation Sans"},
                                                           {"Times New Roman", "Liberation Serif"},
                                                           {"Courier New", "Liberation Mono"}};

// Only a window manager acts on the maximised state: without one the window keeps its first size. So a
// window shown maximised is first given the screen's available area as its own size, then maximised again
// (a window manager then maximises it as before). A window that asked to open centred is centred then.
class MaximisedFillsScreen : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (auto* header = qobject_cast<QHeaderView*>(watched)) {
            keepColumnsWhole(header);
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        // A window resized after it was maximised no longer says so itself (its platform window still does).
        Qt::WindowStates state = window->windowState();
        if (const QWindow* handle = window->windowHandle(); handle && window->isWindow())
            state |= handle->windowStates() & Qt::WindowMaximized;
        if (!window->isWindow() || (state & Qt::WindowFullScreen) || !window->screen())
            return false;
        if (!(state & Qt::WindowMaximized)) {
            centreIfAsked(*window);
            return false;
        }
        const QRect available = window->screen()->availableGeometry();
        if (window->geometry() != available)
            window->setGeometry(available);
        if (window->windowState() != state)
            window->setWindowState(state);
        return false;
    } catch (...) {
        return ui::toldHandlerError(true);
    }
};

}  // namespace

void startApplication() {
    for (const auto& [name, font] : kSuiteFonts) {
        if (!QFont::substitutes(QString::fromLatin1(name)).contains(QString::fromLatin1(font)))
            QFont::insertSubstitution(QString::fromLatin1(name), QString::fromLatin1(font));
    }
    static QPointer<MaximisedFillsScreen> filter;
    if (qApp && !filter) {
        filter = new MaximisedFillsScreen(qApp);
        qApp->installEventFilter(filter);
    }
    installPopupEscape(qApp);
    installKeyboardTaking(qApp);
    // Calendars, day and month names read Turkish whatever the machine's locale; figures and dates keep
    // their own Turkish profile (core/format) either way.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

}  // namespace zitra::ui
