#include "report/page_painter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "report/paginator.h"
#include "report/text_measure.h"
#include "report_fixture.h"

using namespace zitra::report;

namespace {

// What the painter asks a device to draw, text by text: where each run of glyphs starts on its baseline,
// its letters and the font they are laid out in.
struct DrawnText {
    QPointF baseline;
    QString text;
    QFont font;
};

class RecordingEngine : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        drawn.push_back({p, item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> drawn;
};

// A sheet at printer resolution that keeps what is drawn on it instead of showing it.
class RecordingDevice : public QPaintDevice {
  public:
    static constexpr int kDpi = 600;
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& drawn() const { return engine_.drawn; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 10000;
            case PdmWidthMM:
            case PdmHeightMM:
                return int(10000 * kMmPerInch / kDpi);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    mutable RecordingEngine engine_;
};

struct BoxCase {
    const char* what;
    QString content;
    double width, height, size;
    HAlign align;
    bool bold;
    bool wrap;
};

// The boxes the printed reports were found to cut, and a few neighbours: a figure of fourteen digits in the
// trial balance's box and in narrower ones, a long stock name, a heading wider than its column, a wrapping
// description, a text written on two lines.
std::vector<BoxCase> boxCases() {
    const QString figure = QStringLiteral("12.345.678.901.234,50");
    return {
        {"trial balance figure", figure, 30, 5, 8, HAlign::Right, false, false},
        {"statement figure", figure, 20, 5, 8, HAlign::Right, false, false},
        {"bold total", figure, 18, 5, 9, HAlign::Right, true, false},
        {"centred figure", figure, 15, 5, 10, HAlign::Center, false, false},
        {"figure and mark", QStringLiteral("0,00") + figure + QStringLiteral("(B)"), 30, 5, 8, HAlign::Left,
         false, false},
        {"stock name", QStringLiteral("MANDALİNA KOLİ 1. KALİTE 18 KG İHRACATLIK"), 24, 5, 7, HAlign::Left,
         false, false},
        {"bank name", QStringLiteral("ZİRAAT MERSİN MEYVE HALİ ŞUBESİ"), 18, 5, 8, HAlign::Left, false, false},
        {"heading", QStringLiteral("Tahsil Tarihi"), 18, 6, 8, HAlign::Left, true, false},
        {"wrapping description",
         QStringLiteral("PORTAKAL ŞEKERLİ ÇUVAL 500 GR AMBALAJLI İHRACAT PARTİSİ 12.345.678.901.234,50"), 46, 10,
         8, HAlign::Left, false, true},
        {"word longer than its wrapping box", figure, 12, 10, 8, HAlign::Right, false, true},
        {"two lines", QStringLiteral("Döviz Tutarı\nDöv.Türü Durum"), 12, 10, 8, HAlign::Left, false, false},
        {"fits as it is", QStringLiteral("Borç"), 30, 5, 8, HAlign::Right, false, false},
    };
}

PreparedReport oneBox(const BoxCase& c) {
    ReportTemplate layout;
    layout.page.paper = QStringLiteral("Custom");
    layout.page.widthMm = 200;
    layout.page.heightMm = 100;
    Band& band = layout.bands.emplace_back(reporttest::band(BandType::Title, QStringLiteral("Kutu"), 20));
    ReportObject box = reporttest::text(10, 5, c.width, c.height, c.content, c.align, c.bold);
    box.font.sizePt = c.size;
    box.wordWrap = c.wrap;
    band.objects.push_back(box);
    return prepareReport(layout, {});
}

// Spaces draw nothing: a run's trailing blanks do not count as ink past the box.
double inkWidth(const DrawnText& drawn, const QPaintDevice& device) {
    QString text = drawn.text;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return QFontMetricsF(drawn.font, &device).horizontalAdvance(text);
}

QString withoutBlanks(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Measured with the metrics of the font each run is laid out in on the device it is drawn on, as the
// painter measures: whatever font the machine has, every run starts and ends inside its box, and together
// the runs hold every letter of the text.
TEST(PagePainter, everyTextIsDrawnWholeInsideItsBox) {
    for (const BoxCase& c : boxCases()) {
        SCOPED_TRACE(c.what);
        const PreparedReport prepared = oneBox(c);
        ASSERT_EQ(prepared.pages.size(), 1u);
        ASSERT_EQ(prepared.pages[0].objects.size(), 1u);
        RecordingDevice device;
        {
            QPainter painter(&device);
            paintPage(painter, prepared, 0);
        }
        const double pxPerMm = RecordingDevice::kDpi / kMmPerInch;
        const QRectF mm = prepared.pages[0].objects[0].rect;
        // Inside the box less the room every text keeps clear at its sides.
        const double inset = textInsetMm(mm.width());
        const QRectF box((mm.x() + inset) * pxPerMm, mm.y() * pxPerMm, (mm.width() - 2 * inset) * pxPerMm,
                         mm.height() * pxPerMm);
        ASSERT_FALSE(device.drawn().empty());
        QString letters;
        const double slack = 0.5;  // half a device pixel of rounding
        for (const DrawnText& drawn : device.drawn()) {
            const double width = inkWidth(drawn, device);
            EXPECT_GE(drawn.baseline.x(), box.left() - slack) << drawn.text.toStdString();
            EXPECT_LE(drawn.baseline.x() + width, box.right() + slack)
                << drawn.text.toStdString() << " is " << width << " px in a box of " << box.width();
            if (c.wrap) {
                const QFontMetricsF metrics(drawn.font, &device);
                EXPECT_GE(drawn.baseline.y() - metrics.ascent(), box.top() - slack) << drawn.text.toStdString();
                EXPECT_LE(drawn.baseline.y() + metrics.descent(), box.bottom() + slack)
                    << drawn.text.toStdString();
            }
            letters += drawn.text;
        }
        EXPECT_EQ(withoutBlanks(letters), withoutBlanks(c.content));
    }
}

// Two boxes that touch, a heading filling the first and a figure the second, as the balance list's "Bakiye"
// and "B/A": their texts print at least a millimetre apart, whatever the font.
TEST(PagePainter, theTextsOfTwoBoxesThatTouchStandApart) {
    ReportTemplate layout;
    layout.page.paper = QStringLiteral("Custom");
    layout.page.widthMm = 200;
    layout.page.heightMm = 100;
    Band& band = layout.bands.emplace_back(reporttest::band(BandType::Title, QStringLiteral("Kutu"), 20));
    band.objects.push_back(reporttest::text(10, 5, 20, 5, QStringLiteral("107.856.123.456,88"), HAlign::Right));
    band.objects.push_back(reporttest::text(30, 5, 6, 5, QStringLiteral("B/A"), HAlign::Left));
    for (ReportObject& box : band.objects) box.font.sizePt = 10;
    RecordingDevice device;
    {
        QPainter painter(&device);
        paintPage(painter, prepareReport(layout, {}), 0);
    }
    ASSERT_EQ(device.drawn().size(), 2u);
    const double pxPerMm = RecordingDevice::kDpi / kMmPerInch;
    const DrawnText& figure = device.drawn()[0];
    const DrawnText& mark = device.drawn()[1];
    EXPECT_GE(mark.baseline.x() - (figure.baseline.x() + inkWidth(figure, device)), 1 * pxPerMm - 0.5);
}

// Fitting only ever makes a text smaller, and a text with room to spare keeps its own size.
TEST(PagePainter, onlyATextThatPassesItsBoxIsMadeSmaller) {
    for (const BoxCase& c : boxCases()) {
        SCOPED_TRACE(c.what);
        RecordingDevice device;
        {
            QPainter painter(&device);
            paintPage(painter, oneBox(c), 0);
        }
        ASSERT_FALSE(device.drawn().empty());
        for (const DrawnText& drawn : device.drawn()) EXPECT_LE(drawn.font.pointSizeF(), c.size);
        if (c.content == QLatin1String("Borç")) {
            EXPECT_DOUBLE_EQ(device.drawn().front().font.pointSizeF(), c.size);
        }
    }
}

}  // namespace
