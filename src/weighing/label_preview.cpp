/*
 * Turns a label layout in millimetres into pixel boxes and paints them with two rulers and mouse
 * guides. showLayout computes the plan once; paintEvent only draws the stored plan, and mouse
 * moves only change the guides. Sizes, ticks and coordinates share one dpi value and one scale
 * factor, so a tick, a band edge and the shown centimetres agree. Band boxes are relative to the
 * label's corner, while the rulers and guides are in widget pixels.
 */
#include "weighing/label_preview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "format/display_mask.h"
#include "report/barcode.h"
#include "text/convert_measure.h"
#include "ui/guarded.h"

namespace zitra::weighing {

namespace {

// The screen's own scaling of the label, kept so the preview matches what users are used to.
constexpr double kPreviewScale = 1.0052271813;
constexpr int kRulerThickness = 30;
constexpr int kPreviewMillimetresWhenNoNumber = 50;

const QColor kPreviewBackground(212, 208, 200);
const QColor kRulerColour(255, 255, 225);
const QColor kBandFrame(128, 128, 128);

// A sample code, so the barcode picture looks like the barcode it stands for.
const QString kSampleBarcode = QStringLiteral("869000000001");

// 50 mm at 96 dpi is 1.9685 inches or 188.98 pixels; dividing by the scale gives 187.99, which
// previewPixels rounds to 188.
double millimetrePixels(double millimetres, double dpi) {
    return text::ConvertMeasure(text::MeasureUnit::Millimetres, text::MeasureUnit::Inches, millimetres) *
           dpi / kPreviewScale;
}

}  // namespace

int previewPixels(const QString& millimetres, double dpi) {
    bool whole = false;
    int value = millimetres.trimmed().toInt(&whole);
    if (!whole)
        value = kPreviewMillimetresWhenNoNumber;
    return int(std::lround(millimetrePixels(value, dpi)));
}

QString previewCentimetres(int guide, double dpi) {
    // The reverse of millimetrePixels, so it multiplies by the scale. Guide 248 at 96 dpi is 188
    // pixels from the label's edge: 4.974 cm × 1.0052 gives 5.0.
    const double inches = double(guide - kPreviewOffset) / dpi;
    return format::formatMask(
        text::ConvertMeasure(text::MeasureUnit::Inches, text::MeasureUnit::Centimetres, inches) *
            kPreviewScale,
        u"###,##0.0");
}

PreviewPlan previewPlan(const LabelLayout& layout, double dpi) {
    const auto pixels = [&](const QString& key) { return previewPixels(layout.value(key), dpi); };
    PreviewPlan plan;
    plan.label = QSize(pixels(QStringLiteral("EtiketGenislik")), pixels(QStringLiteral("EtiketYukseklik")));
    const std::pair<const char*, const char*> bands[] = {{"Firma", "Firma Adı"},
                                                         {"UrunAdi", "Ürün Adı"},
                                                         {"Barkod", ""},
                                                         {"UrunFiyati", "Ürün Fiyatı (1)"},
                                                         {"UrunFiyati|2", "Ürün Fiyatı (2)"}};
    // A band's rows are found by name: prefix, property, suffix. UrunFiyati|2 gives
    // UrunFiyatiSolMarjin2, while the first price has no suffix. The empty caption of Barkod is
    // what makes paintLabel draw bars there.
    for (const auto& [band, caption] : bands) {
        const QStringList parts = QString::fromLatin1(band).split(QLatin1Char('|'));
        const QString prefix = parts.front();
        const QString suffix = parts.size() > 1 ? parts.back() : QString();
        const auto row = [&](const char* what) { return prefix + QString::fromLatin1(what) + suffix; };
        PreviewBox box;
        box.name = prefix + suffix;
        box.caption = QString::fromUtf8(caption);
        box.rect = QRect(pixels(row("SolMarjin")), pixels(row("UstMarjin")), pixels(row("Genislik")),
                         pixels(row("Yukseklik")));
        bool whole = false;
        const int size = layout.value(row("YaziBoyutu")).trimmed().toInt(&whole);
        // Sizes 1 to 72 are taken; an empty, non-numeric or other size becomes 0, and
        // previewCaptionFont then sets no point size.
        box.fontSize = whole && size > 0 && size <= 72 ? size : 0;
        plan.boxes.push_back(box);
    }
    return plan;
}

QRect previewCaptionArea(const PreviewBox& box) {
    // The frame is the rectangle's outermost pixels; one more pixel on each side stays clear.
    return box.rect.adjusted(2, 2, -2, -2);
}

QFont previewCaptionFont(const PreviewBox& box) {
    QFont font(QStringLiteral("Arial"));
    if (box.fontSize > 0)
        font.setPointSize(box.fontSize);
    return font;
}

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BarkodPanel"));
    // Without tracking, Qt sends mouse moves only while a button is held, and the guides would not
    // follow a plain hover.
    setMouseTracking(true);
    setMinimumSize(2 * kPreviewOffset + 200, 2 * kPreviewOffset + 100);
    x_ = new QLabel(this);
    x_->setObjectName(QStringLiteral("XKoordinat"));
    x_->move(4, 4);
    y_ = new QLabel(this);
    y_->setObjectName(QStringLiteral("YKoordinat"));
    y_->move(4, 4 + fontMetrics().height());
    showCoordinates();
}

double LabelPreview::dpi() const {
    return logicalDpiX();
}

void LabelPreview::showLayout(const LabelLayout& layout) {
    plan_ = previewPlan(layout, dpi());
    update();
}

void LabelPreview::showCoordinates() {
    x_->setText(QStringLiteral("X: ") + previewCentimetres(guides_.x(), dpi()));
    y_->setText(QStringLiteral("Y: ") + previewCentimetres(guides_.y(), dpi()));
    x_->adjustSize();
    y_->adjustSize();
}

void LabelPreview::mouseMoveEvent(QMouseEvent* event) try {
    const QPoint at = event->position().toPoint();
    const QRect label(QPoint(kPreviewOffset, kPreviewOffset), plan_.label);
    // Only over the label (and so over its bands, which it clips) do the guides follow the mouse.
    if (label.contains(at)) {
        guides_ = at;
        showCoordinates();
        update();
    }
    QWidget::mouseMoveEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void LabelPreview::paintEvent(QPaintEvent*) try {
    QPainter painter(this);
    painter.fillRect(rect(), kPreviewBackground);
    paintRulers(painter);
    paintLabel(painter);
} catch (...) {
    // The painter is a local of the try block and is already destroyed here, so the message comes
    // after painting on the widget has ended.
    ui::tellCurrentException();
}

void LabelPreview::paintRulers(QPainter& painter) const {
    const QRect across(kPreviewOffset, kPreviewOffset - kRulerThickness, width() - kPreviewOffset,
                       kRulerThickness);
    const QRect down(kPreviewOffset - kRulerThickness, kPreviewOffset, kRulerThickness,
                     height() - kPreviewOffset);
    painter.fillRect(across, kRulerColour);
    painter.fillRect(down, kRulerColour);
    painter.setPen(Qt::black);
    QFont small = font();
    small.setPointSize(7);
    painter.setFont(small);
    // A tick each millimetre, longer each half centimetre, with the centimetre's number each centimetre.
    for (int mm = 0;; ++mm) {
        // Each tick is computed from its own millimetre, so rounding errors do not add up along
        // the ruler.
        const int at = int(std::lround(millimetrePixels(mm, dpi())));
        // The loop ends past the longer ruler; the checks below keep ticks from running off the
        // shorter one.
        if (at > across.width() && at > down.height())
            break;
        // Millimetre 20 gets 12 pixels, 15 gets 8 and 13 gets 4.
        const int length = mm % 10 == 0 ? 12 : mm % 5 == 0 ? 8 : 4;
        const int x = kPreviewOffset + at;
        const int y = kPreviewOffset + at;
        if (at <= across.width())
            painter.drawLine(x, across.bottom(), x, across.bottom() - length);
        if (at <= down.height())
            painter.drawLine(down.right(), y, down.right() - length, y);
        if (mm % 10 == 0 && mm > 0) {
            const QString number = QString::number(mm / 10);
            if (at <= across.width())
                painter.drawText(x + 2, across.top() + 10, number);
            if (at <= down.height())
                painter.drawText(down.left() + 2, y - 2, number);
        }
    }
    // The guides are drawn after the ticks and numbers so that none of these covers them.
    painter.setPen(Qt::blue);
    painter.drawLine(guides_.x(), across.top(), guides_.x(), across.bottom());
    painter.drawLine(down.left(), guides_.y(), down.right(), guides_.y());
}

void LabelPreview::paintLabel(QPainter& painter) const {
    const QRect label(QPoint(kPreviewOffset, kPreviewOffset), plan_.label);
    if (label.isEmpty())
        return;
    painter.fillRect(label, Qt::white);
    painter.save();
    // The clip is set before translate, while coordinates are still the widget's; the other way
    // round it would be moved by the offset a second time. Bands that reach over the label's edge
    // are cut off by it.
    painter.setClipRect(label);
    painter.translate(label.topLeft());
    for (const PreviewBox& box : plan_.boxes) {
        if (box.rect.width() <= 0 || box.rect.height() <= 0)
            continue;
        if (box.caption.isEmpty()) {
            const report::BarcodeSymbol symbol =
                report::encodeBarcode(report::BarcodeType::Ean13, kSampleBarcode);
            // The lower bound of 1 keeps a symbol without width from dividing by zero. Module
            // widths stay fractional so that the bars fill the box: 95 modules in 188 pixels are
            // 1.98 pixels each.
            const double module = double(box.rect.width()) / std::max(symbol.width, 1);
            if (symbol.ok() && !symbol.rows.empty())
                for (int i = 0; i < symbol.width; ++i)
                    if (symbol.rows.front()[size_t(i)])
                        painter.fillRect(
                            QRectF(box.rect.left() + i * module, box.rect.top(), module, box.rect.height()),
                            Qt::black);
            continue;
        }
        painter.setPen(QPen(kBandFrame, 1, Qt::SolidLine));
        // drawRect's one-pixel line runs along the right and bottom one pixel beyond the given
        // size, so a 100-pixel box is drawn with 99 to keep its frame inside.
        painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        painter.setFont(previewCaptionFont(box));
        painter.setPen(Qt::black);
        // drawText clips to the area, so a long caption or a large size stays inside the frame too.
        painter.drawText(previewCaptionArea(box), Qt::AlignLeft | Qt::AlignVCenter, box.caption);
    }
    painter.restore();
}

}  // namespace zitra::weighing
