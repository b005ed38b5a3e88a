#include "session/box_over_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <vector>

namespace zitra::session {

// Watches the box's window and the windows it belongs to while the box stands. A window closed (or destroyed)
// is hidden before it lets go of its children: the box is closed then and taken off it. A window's deferred
// deletion, which the box's own event loop would carry out under the code still running in it, is held back
// and asked for again once that loop has returned.
class BoxOverWindow::WindowWatch : public QObject {
  public:
    WindowWatch(QWidget* window, QMessageBox* box) : box_(box) {
        for (QWidget* w = window; w; w = w->parentWidget()) {
            watched_.emplace_back(w);
            w->installEventFilter(this);
        }
    }

    ~WindowWatch() override {
        for (const QPointer<QWidget>& w : watched_) {
            if (!w)
                continue;
            w->removeEventFilter(this);
            if (heldDeletion_.contains(w.data()))
                QCoreApplication::postEvent(w, new QDeferredDeleteEvent());
        }
    }

    bool closedBox() const { return closedBox_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            closeBox();
        } else if (event->type() == QEvent::DeferredDelete) {
            closeBox();
            if (!heldDeletion_.contains(watched))
                heldDeletion_.push_back(watched);
            return true;
        }
        return false;
    }

  private:
    void closeBox() {
        if (!box_)
            return;
        if (box_->isVisible()) {
            closedBox_ = true;
            box_->done(QDialog::Rejected);
        }
        if (box_->parentWidget())
            box_->setParent(nullptr, box_->windowFlags());
    }

    QPointer<QMessageBox> box_;
    std::vector<QPointer<QWidget>> watched_;
    QList<QObject*> heldDeletion_;
    bool closedBox_ = false;
};

BoxOverWindow::BoxOverWindow() : window_(QApplication::activeWindow()), box_(new QMessageBox(window_)) {}

BoxOverWindow::~BoxOverWindow() {
    watch_.reset();
    delete box_.data();
}

void BoxOverWindow::exec() {
    if (window_)
        watch_ = std::make_unique<WindowWatch>(window_, box_);
    box_->exec();
    // The held deletions are asked for again here, to be carried out once the caller is back in the event
    // loop.
    const bool closed = watch_ && watch_->closedBox();
    watch_.reset();
    closedByWindow_ = closed;
}

QAbstractButton* BoxOverWindow::clickedButton() const {
    return box_ ? box_->clickedButton() : nullptr;
}

QMessageBox::StandardButton BoxOverWindow::clickedStandardButton() const {
    return box_ ? box_->standardButton(box_->clickedButton()) : QMessageBox::NoButton;
}

bool BoxOverWindow::closedByWindow() const {
    return closedByWindow_;
}

}  // namespace zitra::session
