#include "report/text_measure.h"

#include <QFontMetricsF>
#include <QImage>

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

double neededHeight(const ReportObject& object, const QString& text, ReportMode mode) {
    if (mode == ReportMode::Text)
        return std::max<qsizetype>(1, wrapText(text, int(object.width)).size());
    const double pxPerMm = kMeasureDpi / kMmPerInch;
    const QFontMetricsF metrics(toQFont(object.font), &measureDevice());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, object.width * pxPerMm, 1e7),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(bounds.height(), metrics.height()) / pxPerMm;
}

double textWidth(const FontSpec& font, const QString& text) {
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    return metrics.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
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
