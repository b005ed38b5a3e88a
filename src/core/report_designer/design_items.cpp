/*
 * Paints the band strips and object boxes and turns mouse drags into new geometry. ObjectItem
 * works in pixels while a drag lasts, moving itself or changing size_, and leaves the template
 * alone. On release it converts its place and size back to model units and queues one call to the
 * canvas, whose redraw replaces the item. Whether a drag moves or resizes is settled at the press,
 * by whether it hit the corner handle.
 */
#include "report_designer/design_items.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "report_designer/design_canvas.h"
#include "ui/guarded.h"

namespace zitra::report_designer {

namespace {

constexpr double kHandle = 6;

// An image that has data gets no caption, so if its data cannot be decoded the box stays empty.
QString kindCaption(const report::ReportObject& value) {
    switch (value.kind) {
        case report::ObjectKind::Barcode:
            return QStringLiteral("▮▯▮ ") + value.content;
        case report::ObjectKind::Image:
            return value.imageData.isEmpty() ? QStringLiteral("Resim") : QString();
        default:
            return value.content;
    }
}

Qt::Alignment alignmentOf(const report::ReportObject& value) {
    Qt::Alignment align;
    align |= value.hAlign == report::HAlign::Left    ? Qt::AlignLeft
             : value.hAlign == report::HAlign::Right ? Qt::AlignRight
                                                     : Qt::AlignHCenter;
    align |= value.vAlign == report::VAlign::Top      ? Qt::AlignTop
             : value.vAlign == report::VAlign::Bottom ? Qt::AlignBottom
                                                      : Qt::AlignVCenter;
    return align;
}

}  // namespace

BandItem::BandItem(int index, const report::Band& band, const QRectF& rect, QPointF cell, bool grid)
    : QGraphicsRectItem(rect), index_(index), cell_(cell), grid_(grid) {
    setFlag(ItemIsSelectable);
    setBrush(Qt::white);
    // A pen of width 0 is cosmetic in Qt: one pixel wide at any zoom.
    setPen(QPen(QColor(150, 150, 150), 0));
    setToolTip(report::bandTypeName(band.type) + QLatin1Char(' ') + band.name);
}

void BandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->setBrush(isSelected() ? QColor(235, 242, 255) : QColor(Qt::white));
    painter->setPen(QPen(isSelected() ? QColor(40, 90, 200) : QColor(150, 150, 150), 0));
    painter->drawRect(rect());
    if (!grid_)
        return;
    // The character grid of a text report: one cell per column and line.
    painter->setPen(QPen(QColor(225, 225, 225), 0));
    // Starts one cell in and stops short of the right edge, as the outline already draws the
    // borders.
    for (double x = rect().left() + cell_.x(); x < rect().right(); x += cell_.x())
        painter->drawLine(QPointF(x, rect().top()), QPointF(x, rect().bottom()));
    for (double y = rect().top() + cell_.y(); y < rect().bottom(); y += cell_.y())
        painter->drawLine(QPointF(rect().left(), y), QPointF(rect().right(), y));
}

ObjectItem::ObjectItem(DesignCanvas& canvas, int band, int object, const report::ReportObject& value,
                       QPointF scale, BandItem* parent)
    : QGraphicsItem(parent), canvas_(canvas), band_(band), object_(object), value_(value), scale_(scale) {
    setFlags(ItemIsSelectable | ItemIsMovable);
    // The strip itself stays at the scene's origin and only its rect is shifted down, so the
    // rect's corner has to be added to the object's place.
    setPos(parent->rect().topLeft() + QPointF(value.x * scale.x(), value.y * scale.y()));
    size_ = QSizeF(value.width * scale.x(), value.height * scale.y());
    setToolTip(value.content);
}

QRectF ObjectItem::boundingRect() const {
    const QRectF box = QRectF(QPointF(0, 0), size_).normalized();
    // The handle reaches 3 pixels past the corner of the box, and the wider right and bottom
    // margins make room for it. They also give a line of height 0 an area 8 pixels high to click
    // on.
    return box.adjusted(-2, -2, kHandle, kHandle);
}

QRectF ObjectItem::handle() const {
    return QRectF(size_.width() - kHandle / 2, size_.height() - kHandle / 2, kHandle, kHandle);
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QRectF box = QRectF(QPointF(0, 0), size_).normalized();
    painter->setPen(QPen(value_.color, 0));
    switch (value_.kind) {
        case report::ObjectKind::Line:
            // A line is never thinner than one pixel: at 3.78 pixels per millimetre, 0.5 mm gives
            // 1.89 pixels and 0.1 mm is raised to 1.
            painter->setPen(QPen(value_.color, std::max(1.0, value_.lineWidthMm * scale_.y())));
            // Drawn from the raw size, not the normalized box, so a negative width or height keeps
            // the line's direction.
            painter->drawLine(QPointF(0, 0), QPointF(size_.width(), size_.height()));
            break;
        case report::ObjectKind::Rectangle:
            painter->setBrush(value_.fillColor.isValid() ? QBrush(value_.fillColor) : Qt::NoBrush);
            painter->drawRect(box);
            break;
        case report::ObjectKind::Image:
            if (QImage image = QImage::fromData(value_.imageData); !image.isNull()) {
                painter->drawImage(box, image);
                break;
            }
            // Without a readable picture the image is drawn as a captioned box like the other
            // kinds.
            [[fallthrough]];
        default: {
            QFont font(value_.font.family);
            font.setPointSizeF(std::max(1.0, value_.font.sizePt));
            font.setBold(value_.font.bold);
            font.setItalic(value_.font.italic);
            font.setUnderline(value_.font.underline);
            painter->setFont(font);
            const int flags = int(alignmentOf(value_)) | (value_.wordWrap ? Qt::TextWordWrap : 0);
            painter->drawText(box, flags, kindCaption(value_));
            // A frame on any side shows as a full solid outline; a dotted grey one marks the
            // bounds of an object without a frame.
            painter->setPen(QPen(value_.frame.any() ? QColor(Qt::black) : QColor(170, 170, 170), 0,
                                 value_.frame.any() ? Qt::SolidLine : Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box);
        }
    }
    if (isSelected()) {
        painter->setPen(QPen(QColor(40, 90, 200), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        painter->fillRect(handle(), QColor(40, 90, 200));
    }
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Decided before the base class handles the press, which also takes care of the selection.
    resizing_ = handle().contains(event->pos());
    pressPos_ = event->pos();
    pressSize_ = size_;
    QGraphicsItem::mousePressEvent(event);
}

void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!resizing_) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // Must come before size_ changes, because boundingRect() depends on it and the scene has to
    // know the old area.
    prepareGeometryChange();
    // Measured from the press, not from the last move. The item's origin stays put during a
    // resize, so both points share the same coordinates.
    const QPointF delta = event->pos() - pressPos_;
    size_ = QSizeF(pressSize_.width() + delta.x(), pressSize_.height() + delta.y());
    // Other kinds stop at 2 pixels, while a line may shrink to nothing or turn over into negative
    // sizes.
    if (value_.kind != report::ObjectKind::Line)
        size_ = size_.expandedTo(QSizeF(2, 2));
    update();
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsItem::mouseReleaseEvent(event);
    resizing_ = false;
    const auto* bandRect = static_cast<BandItem*>(parentItem());
    const QPointF place = pos() - bandRect->rect().topLeft();
    const QRectF model(place.x() / scale_.x(), place.y() / scale_.y(), size_.width() / scale_.x(),
                       size_.height() / scale_.y());
    // The geometry as drawn from the template; if the drag has not changed it, nothing is queued.
    const QRectF before(value_.x, value_.y, value_.width, value_.height);
    if (model == before)
        return;
    // The canvas redraws itself on the change, which deletes this item: leave its event first.
    DesignCanvas* canvas = &canvas_;
    const int band = band_, object = object_;
    // The lambda captures plain copies and the canvas but not this item, which may be deleted by
    // the time it runs.
    ui::singleShot(0, canvas, [canvas, band, object, model] { canvas->commitGeometry(band, object, model); });
}

}  // namespace zitra::report_designer
