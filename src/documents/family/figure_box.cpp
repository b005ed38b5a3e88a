/*
 * Shrinks the font of a line edit until its text fits and gives the inherited font back once it
 * does. A filter object attached to the box refits it on each text change, resize, show and style
 * change. A refit starts from the surrounding font, so the result depends on the current text and
 * width and not on the size the last refit chose.
 */
#include "documents/family/figure_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/guarded.h"

namespace zitra::documents {

namespace {

// The width the box gives its text: its contents less its frame, its text margins and the margin a line edit
// keeps on either side of its text (QLineEditPrivate::horizontalMargin).
double textRoom(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect room = box.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                           .marginsRemoved(box.textMargins());
    constexpr int kOwnMargin = 2;
    return room.width() - 2 * kOwnMargin;
}

class FigureFit : public QObject {
  public:
    explicit FigureFit(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        ui::connect(box, &QLineEdit::textChanged, this, [this] { fit(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override try {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::StyleChange)
            fit();
        return false;
    } catch (...) {
        return ui::toldHandlerError(false);
    }

  private:
    void fit() {
        // Setting the font can resize the box through its layout, which brings the event filter
        // back here; the flag ends that inner call at once.
        if (fitting_)
            return;
        fitting_ = true;
        // The box's own font may already be a shrunk one, so the full size is read from the
        // parent, or from the application for a box without one.
        const QFont own = box_->parentWidget() ? box_->parentWidget()->font() : QApplication::font(box_);
        const double room = textRoom(*box_);
        const QString text = box_->text();
        QFont shown = own;
        // A box not yet laid out can have no room, and a font sized in pixels reports a point size
        // of -1; both keep the full font.
        if (room > 0 && QFontMetricsF(own, box_).horizontalAdvance(text) > room && own.pointSizeF() > 0) {
            // From 9 points it tries 8.5, 8 and so on down to 5. Text too wide even then stays at
            // the last size tried.
            for (double points = own.pointSizeF() - 0.5; points >= kSmallestFigurePoints; points -= 0.5) {
                shown.setPointSizeF(points);
                if (QFontMetricsF(shown, box_).horizontalAdvance(text) <= room)
                    break;
            }
        }
        if (shown == own) {
            // Back to the window's own font, followed when it changes.
            if (box_->testAttribute(Qt::WA_SetFont))
                box_->setFont(QFont());
        } else if (box_->font() != shown) {
            box_->setFont(shown);
        }
        fitting_ = false;
    }

    QLineEdit* box_;
    bool fitting_ = false;
};

}  // namespace

void keepFigureWhole(QLineEdit* box) {
    // The box is the QObject parent and deletes the filter with itself.
    new FigureFit(box);
}

}  // namespace zitra::documents
