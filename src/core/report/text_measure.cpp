#include "report/text_measure.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace zitra::report {

namespace {

constexpr double kMeasureDpi = 1200;

// Measuring on a fixed high-resolution device keeps the layout the same on every screen.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = int(kMeasureDpi / kMmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.sizePt > 0 ? spec.sizePt : 10);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

double textInsetMm(double boxWidthMm) {
    return std::clamp(boxWidthMm / 4, 0.0, kTextInsetMm);
}

double neededHeight(const ReportObject& object, const QString& text, ReportMode mode) {
    if (mode == ReportMode::Text)
        return std::max<qsizetype>(1, wrapText(text, int(object.width)).size());
    const double pxPerMm = kMeasureDpi / kMmPerInch;
    const QFontMetricsF metrics(toQFont(object.font), &measureDevice());
    const double room = object.width - 2 * textInsetMm(object.width);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, room * pxPerMm, 1e7),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(bounds.height(), metrics.height()) / pxPerMm;
}

double textWidth(const FontSpec& font, const QString& text) {
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    return metrics.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
}

namespace {

// How far the text passes the box at this font: 1 or less when it fits. A single line is measured unbounded,
// so its whole width counts; a wrapping text at the box's width, where a word longer than the box or more
// lines than the box holds make it pass.
double overflow(const QFont& font, const QRectF& box, int flags, const QString& text, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    const bool wraps = flags & Qt::TextWordWrap;
    const QRectF used = metrics.boundingRect(QRectF(0, 0, wraps ? box.width() : 1e9, 1e9), flags, text);
    double ratio = used.width() / box.width();
    if (wraps)
        ratio = std::max(ratio, used.height() / std::max(box.height(), metrics.height()));
    return ratio;
}

}  // namespace

QFont fittedFont(const QFont& font, const QRectF& box, int flags, const QString& text,
                 const QPaintDevice* device) {
    constexpr double kSmallestPoints = 1;
    if (text.isEmpty() || box.width() <= 0)
        return font;
    double ratio = overflow(font, box, flags, text, device);
    if (ratio <= 1)
        return font;
    QFont fitted = font;
    double size = font.pointSizeF();
    // A line's width shrinks with its size, so the first guess is near; hinting rounds widths, so each step
    // is measured again. A wrapping text also changes its lines, so it steps down.
    const bool wraps = flags & Qt::TextWordWrap;
    while (ratio > 1 && size > kSmallestPoints) {
        size = std::max(kSmallestPoints, wraps ? size * 0.97 : std::min(size * 0.97, size / ratio));
        fitted.setPointSizeF(size);
        ratio = overflow(fitted, box, flags, text, device);
    }
    return fitted;
}

QStringList wrapText(const QString& text, int width) {
    QStringList lines;
    if (width <= 0)
        return lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        rest.remove(QLatin1Char('\r'));
        while (rest.size() > width) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
            if (cut <= 0)
                cut = width;
            lines << rest.left(cut).trimmed();
            rest = rest.mid(cut);
            if (rest.startsWith(QLatin1Char(' ')))
                rest = rest.mid(1);
        }
        lines << rest;
    }
    return lines;
}

}  // namespace zitra::report
