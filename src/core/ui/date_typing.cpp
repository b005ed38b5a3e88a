/*
 * An application-wide event filter marks a QDateTimeEdit on focus or a click, and at the next key
 * press sends a digit typed with nothing selected to the box's first section. The mark is a
 * dynamic property on the box itself, so the one filter keeps no state per box.
 */
#include "ui/date_typing.h"
#include "ui/guarded.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace zitra::ui {

namespace {

const char* const kFirstKeyPending = "zitraDateFirstKeyPending";

class DateTyping : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (auto* box = qobject_cast<QDateTimeEdit*>(watched))
                    box->setProperty(kFirstKeyPending, true);
                break;
            case QEvent::MouseButtonPress:
                // The click lands on the box's text, a child of the box.
                if (auto* box = qobject_cast<QDateTimeEdit*>(watched->parent()))
                    box->setProperty(kFirstKeyPending, true);
                break;
            case QEvent::KeyPress:
                if (auto* box = qobject_cast<QDateTimeEdit*>(watched))
                    firstKey(box, static_cast<QKeyEvent*>(event));
                break;
            default:
                break;
        }
        // Not consumed: the same digit goes on to the box, after its section has been selected.
        return false;
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    static void firstKey(QDateTimeEdit* box, const QKeyEvent* key) {
        if (!box->property(kFirstKeyPending).toBool())
            return;
        // Cleared before the checks below, so any key uses the mark up: after Right and then 5,
        // the 5 is left where the caret stands.
        box->setProperty(kFirstKeyPending, false);
        const QString text = key->text();
        if (text.size() != 1 || !text[0].isDigit() || box->sectionCount() == 0)
            return;
        const auto* edit = box->findChild<QLineEdit*>();
        if (edit && edit->hasSelectedText())
            return;
        box->setCurrentSectionIndex(0);
        box->setSelectedSection(box->sectionAt(0));
    }
};

}  // namespace

void installDateTyping(QObject* application) {
    // Becomes null when the owning application is destroyed, so a later one gets its own filter;
    // until then a repeated call adds nothing.
    static QPointer<DateTyping> filter;
    if (application && !filter) {
        filter = new DateTyping(application);
        application->installEventFilter(filter);
    }
}

}  // namespace zitra::ui
