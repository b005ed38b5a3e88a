/*
 * Draws one prepared page with a QPainter, converting millimetres to device pixels with a factor
 * taken from the painter's device. paintPage picks the route: text reports go through a character
 * grid, the others object by object. For the latter, position and final text come from the placed
 * object, while colours, fonts and image data come from the template object it points back to.
 */
#include "report/page_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include "report/barcode.h"
#include "report/text_grid.h"
#include "report/text_measure.h"

namespace zitra::report {

namespace {

// At ten characters and six lines to the inch, a cell is 2.54 mm wide and about 4.23 mm high.
constexpr double kCharWidthMm = kMmPerInch / 10;
constexpr double kLineHeightMm = kMmPerInch / 6;

class PagePainter {
  public:
    // One factor serves both axes: at 600 dpi it is 600 / 25.4, about 23.6 pixels to the
    // millimetre.
    PagePainter(QPainter& painter, const PreparedReport& report)
        : p_(painter), report_(report), pxPerMm_(painter.device()->logicalDpiX() / kMmPerInch) {}

    void paintGraphic(const PreparedPage& page) {
        // Objects are painted in list order, so a later one covers an earlier one where they
        // overlap. Save and restore keep the pen, brush and font of one object from reaching the
        // next.
        for (const PlacedObject& placed : page.objects) {
            const ReportObject& source = report_.source(placed);
            const QRectF rect = px(placed.rect);
            p_.save();
            switch (placed.kind) {
                case ObjectKind::Text:
                    text(rect, placed.text, source);
                    break;
                case ObjectKind::Line:
                    p_.setPen(pen(source.color, source.lineWidthMm));
                    // The line runs along the diagonal of its rectangle, so a height of zero gives
                    // a horizontal line and a width of zero a vertical one.
                    p_.drawLine(rect.topLeft(), rect.bottomRight());
                    break;
                case ObjectKind::Rectangle:
                    p_.setPen(pen(source.color, source.lineWidthMm));
                    p_.setBrush(source.fillColor.isValid() ? QBrush(source.fillColor) : QBrush(Qt::NoBrush));
                    p_.drawRect(rect);
                    break;
                case ObjectKind::Image:
                    image(rect, source);
                    break;
                case ObjectKind::Barcode:
                    barcode(rect, placed.text, source);
                    break;
            }
            p_.restore();
        }
    }

    // Each character is centred in its own cell instead of drawing whole lines, so columns stay
    // aligned even if the font's advance differs from the cell width. Condensed text gets a
    // smaller font but keeps the same cells.
    void paintText(int pageIndex) {
        const TextGrid grid = buildTextGrid(report_, pageIndex);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(report_.layout.text.condensed ? 7 : 10);
        p_.setPen(Qt::black);
        for (std::size_t line = 0; line < grid.lines.size(); ++line) {
            for (qsizetype column = 0; column < grid.lines[line].size(); ++column) {
                const QChar c = grid.lines[line][column];
                if (c == QLatin1Char(' '))
                    continue;
                font.setBold(grid.bold[line][column]);
                p_.setFont(font);
                const QRectF cell = px(
                    QRectF(column * kCharWidthMm, double(line) * kLineHeightMm, kCharWidthMm, kLineHeightMm));
                p_.drawText(cell, Qt::AlignCenter, QString(c));
            }
        }
    }

  private:
    QRectF px(const QRectF& mm) const {
        return {mm.x() * pxPerMm_, mm.y() * pxPerMm_, mm.width() * pxPerMm_, mm.height() * pxPerMm_};
    }

    // A negative width is raised to 0, which Qt draws as a line one pixel wide at any scale. A
    // colour that is not set becomes black.
    QPen pen(const QColor& color, double widthMm) const {
        QPen pen(color.isValid() ? color : QColor(Qt::black));
        pen.setWidthF(std::max(0.0, widthMm) * pxPerMm_);
        return pen;
    }

    void text(const QRectF& rect, const QString& content, const ReportObject& source) {
        p_.setPen(source.color.isValid() ? source.color : QColor(Qt::black));
        int flags = source.hAlign == HAlign::Center  ? Qt::AlignHCenter
                    : source.hAlign == HAlign::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        flags |= source.vAlign == VAlign::Center   ? Qt::AlignVCenter
                 : source.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                                   : Qt::AlignTop;
        if (source.wordWrap)
            flags |= Qt::TextWordWrap;
        // The inset is worked out in millimetres and scaled back, so it is the same share of the
        // object on a preview and on a printer.
        const double inset = textInsetMm(rect.width() / pxPerMm_) * pxPerMm_;
        const QRectF area = rect.adjusted(inset, 0, -inset, 0);
        // The font is fitted with the same area, flags and device as the drawing below; if they
        // differed, the fit would not hold for what is drawn.
        p_.setFont(fittedFont(toQFont(source.font), area, flags, content, p_.device()));
        p_.drawText(area, flags, content);
        const Frame& frame = source.frame;
        if (!frame.any())
            return;
        // The frame follows the full rectangle, not the inset text area, and needs its own pen
        // because the text pen carries no frame width.
        p_.setPen(pen(source.color, frame.widthMm));
        if (frame.left)
            p_.drawLine(rect.topLeft(), rect.bottomLeft());
        if (frame.top)
            p_.drawLine(rect.topLeft(), rect.topRight());
        if (frame.right)
            p_.drawLine(rect.topRight(), rect.bottomRight());
        if (frame.bottom)
            p_.drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    void image(const QRectF& rect, const ReportObject& source) {
        // Empty or undecodable image data gives a null image, and nothing is drawn.
        const QImage picture = QImage::fromData(source.imageData);
        if (picture.isNull())
            return;
        QRectF target = rect;
        if (source.keepAspect) {
            // The picture is scaled to the largest size that fits and stays at the top left: 400 x
            // 200 pixels in a 100 x 100 rectangle take 100 x 50, leaving the lower half empty.
            const QSizeF size = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            target = QRectF(rect.topLeft(), size);
        }
        p_.drawImage(target, picture);
    }

    void barcode(const QRectF& rect, const QString& data, const ReportObject& source) {
        const BarcodeSymbol symbol = encodeBarcode(source.barcodeType, data);
        if (!symbol.ok() || symbol.width == 0)
            return;
        QRectF bars = rect;
        const bool twoDimensional = symbol.rows.size() > 1;
        if (source.showText && !twoDimensional) {
            const QFont font = toQFont(source.font);
            // The caption takes one line of the font, measured for this device, but at most a
            // third of the height, so the bars keep at least two thirds.
            const double textHeight = std::min(rect.height() / 3, QFontMetricsF(font, p_.device()).height());
            bars.setHeight(rect.height() - textHeight);
            p_.setFont(font);
            p_.setPen(Qt::black);
            p_.drawText(QRectF(rect.left(), bars.bottom(), rect.width(), textHeight), Qt::AlignCenter,
                        symbol.text);
        }
        // Row heights are relative weights, scaled so that together they fill the bar area:
        // weights 1 and 3 in 40 pixels give 10 and 30. The width is shared equally, so 95 modules
        // in 190 pixels are 2 pixels each.
        double total = 0;
        for (double h : symbol.rowHeights) total += h;
        const double moduleWidth = bars.width() / symbol.width;
        double y = bars.top();
        for (std::size_t row = 0; row < symbol.rows.size(); ++row) {
            const double height = bars.height() * symbol.rowHeights[row] / total;
            for (int column = 0; column < symbol.width; ++column)
                if (symbol.rows[row][column])
                    p_.fillRect(QRectF(bars.left() + column * moduleWidth, y, moduleWidth, height),
                                Qt::black);
            y += height;
        }
    }

    QPainter& p_;
    const PreparedReport& report_;
    double pxPerMm_;
};

}  // namespace

// A text page's size counts columns and lines, so 80 by 66 becomes 203.2 by 279.4 mm. The height
// is at least one line, so an empty continuous page still has a paper size.
QSizeF pagePaperMm(const PreparedReport& report, int page) {
    const QSizeF size = report.pages.at(page).size;
    if (report.isText())
        return {size.width() * kCharWidthMm, std::max(1.0, size.height()) * kLineHeightMm};
    return size;
}

void paintPage(QPainter& painter, const PreparedReport& report, int page) {
    PagePainter pagePainter(painter, report);
    if (report.isText())
        pagePainter.paintText(page);
    else
        pagePainter.paintGraphic(report.pages.at(page));
}

}  // namespace zitra::report
