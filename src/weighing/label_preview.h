#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <vector>

#include "weighing/label_sheet.h"

class QLabel;
class QPainter;

// The label screen's drawn preview of a barcode label: the white label with its five bands where the
// layout puts them, a ruler along its top and its left, a blue guide on each that follows the mouse, and the
// mouse's place on the label in centimetres.
namespace zitra::weighing {

// The label stands this many pixels from the left and the top of the preview; the rulers start there.
inline constexpr int kPreviewOffset = 60;

// A layout row's millimetres as screen pixels: mm / 25.4 × dpi / 1.0052271813, rounded to the nearest
// pixel. A text that is no whole number (empty, "12,5") counts as 50 mm here, whatever printing makes of it.
int previewPixels(const QString& millimetres, double dpi);

// A guide's place as the coordinate labels show it: (guide − 60) pixels in centimetres × 1.0052271813,
// "###,##0.0".
QString previewCentimetres(int guide, double dpi);

// One band of the preview, in pixels on the label.
struct PreviewBox {
    QString name;     // the layout rows' prefix and suffix: "Firma", "UrunAdi", "Barkod", "UrunFiyati", ...
    QString caption;  // empty for the barcode picture
    QRect rect;
    int fontSize = 0;  // points; 0 keeps the preview's own font
};
struct PreviewPlan {
    QSize label;  // the label frame's width and the label's height
    std::vector<PreviewBox> boxes;
};
// Where the layout puts the label and its bands on the screen.
PreviewPlan previewPlan(const LabelLayout& layout, double dpi);

// Where a band's caption is drawn: inside its frame line, a pixel clear of it, so no caption covers a frame.
QRect previewCaptionArea(const PreviewBox& box);
// The font of a band's caption: the labels' "Arial", at the band's size.
QFont previewCaptionFont(const PreviewBox& box);

class LabelPreview : public QWidget {
  public:
    explicit LabelPreview(QWidget* parent = nullptr);

    // Draws the layout; called whenever a row of the settings panels changes.
    void showLayout(const LabelLayout& layout);
    const PreviewPlan& plan() const { return plan_; }
    // Where the vertical (x) and the horizontal (y) guide stand, in pixels of the preview.
    QPoint guides() const { return guides_; }
    double dpi() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void paintRulers(QPainter& painter) const;
    void paintLabel(QPainter& painter) const;
    void showCoordinates();

    PreviewPlan plan_;
    QPoint guides_{kPreviewOffset, kPreviewOffset};
    QLabel* x_ = nullptr;
    QLabel* y_ = nullptr;
};

}  // namespace zitra::weighing
