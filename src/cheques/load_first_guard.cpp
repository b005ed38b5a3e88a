/*
 * Calls `tell` once when a field is entered too early: one event filter shared by the fields
 * queues the call and lets the focus event through untouched.
 */
#include "cheques/load_first_guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "ui/guarded.h"

namespace zitra::cheques {

namespace {

class LoadFirstGuard : public QObject {
  public:
    LoadFirstGuard(QObject* owner, std::function<bool()> loaded, std::function<void()> tell)
        : QObject(owner), loaded_(std::move(loaded)), tell_(std::move(tell)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The cast to QFocusEvent holds only because the event type is tested first.
        if (event->type() != QEvent::FocusIn || pending_ || loaded_() ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        // Stays set until `tell_` has returned, so focus moves made while it runs queue nothing
        // more.
        pending_ = true;
        QMetaObject::invokeMethod(this, ui::guarded([this, self = QPointer<LoadFirstGuard>(this)] {
                                      // Asked again because a paper may have been loaded between
                                      // the focus event and this queued call.
                                      if (!loaded_())
                                          tell_();
                                      if (self)
                                          pending_ = false;
                                  }),
                                  Qt::QueuedConnection);
        return false;
    }

  private:
    std::function<bool()> loaded_;
    std::function<void()> tell_;
    bool pending_ = false;
};

}  // namespace

void tellUntilLoaded(QObject* owner, const QList<QWidget*>& fields, std::function<bool()> loaded,
                     std::function<void()> tell) {
    auto* guard = new LoadFirstGuard(owner, std::move(loaded), std::move(tell));
    for (QWidget* field : fields) field->installEventFilter(guard);
}

}  // namespace zitra::cheques
