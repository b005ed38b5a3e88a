// A page the printer has no sheet for goes onto the sheet it holds, shrunk whole and turned where that fits
// it larger; the preview names that sheet.
#include "report/paper_fit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "report/preview_window.h"
#include "report/report.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::report;

namespace {

// The order of the ids is kept and matters to fitPage: of two sheets that both need shrinking, the
// one named first is taken.
PrinterPapers offering(std::initializer_list<QPageSize::PageSizeId> ids) {
    PrinterPapers papers;
    for (const QPageSize::PageSizeId id : ids) papers.sizes << QPageSize(id);
    return papers;
}

// An A3 landscape page of one text, as a trial balance is laid out.
Report a3Landscape() {
    // Width and height are given as the page lies, long side across, to go with the landscape
    // setting.
    ReportTemplate layout;
    layout.page.paper = QStringLiteral("A3");
    layout.page.widthMm = 420;
    layout.page.heightMm = 297;
    layout.page.orientation = Orientation::Landscape;
    Band title;
    title.type = BandType::Title;
    title.name = QStringLiteral("Baslik");
    title.height = 10;
    ReportObject text;
    text.kind = ObjectKind::Text;
    text.width = 400;
    text.height = 8;
    text.content = QStringLiteral("GENEL MİZAN");
    title.objects.push_back(text);
    layout.bands.push_back(title);
    Report report;
    report.setTemplate(layout);
    // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, which a function
    // that returns a Report cannot do.
    EXPECT_TRUE(report.prepare());
    return report;
}

}  // namespace

// The scale is the smaller of the two side ratios, at most 1. A3 across on a turned A4 gives
// min(297/420, 210/297) = 0.707; upright it would be 210/420 = 0.5, so the sheet is turned. Letter
// held first is taken at 279.4/420 = 0.665 although A4 would fit the page larger. A sheet of the
// page's own size wins from second place in the list.
TEST(PaperFit, aPageGoesOnItsOwnSheetOrShrunkOntoTheOneThePrinterHolds) {
    const QSizeF a3Landscape(420, 297), a4Portrait(210, 297), a5Portrait(148, 210), label(100, 50);
    PrinterPapers anySize;
    anySize.sizes << QPageSize(QPageSize::A4);
    // With custom sizes the 100 x 50 mm label lies between the smallest and largest sheet and gets
    // one of its own, although A4 is the one size listed.
    anySize.customSizes = true;
    anySize.smallestMm = QSizeF(25, 25);
    anySize.largestMm = QSizeF(216, 356);
    const struct Case {
        const char* what;
        QSizeF page;
        PrinterPapers papers;
        QPageSize::PageSizeId sheet;
        QPageLayout::Orientation orientation;
        double scale;
        // True when the sheet has the page's own size. A scale of 1 is not enough: A5 on A4 is
        // printed unshrunk, yet on a foreign sheet.
        bool ownSize;
    } cases[] = {
        {"A3 landscape, A4 and Letter: A4 turned", a3Landscape, offering({QPageSize::A4, QPageSize::Letter}),
         QPageSize::A4, QPageLayout::Landscape, 210.0 / 297, false},
        {"A3 landscape, Letter held first", a3Landscape, offering({QPageSize::Letter, QPageSize::A4}),
         QPageSize::Letter, QPageLayout::Landscape, 279.4 / 420, false},
        {"A3 landscape on a printer with A3", a3Landscape, offering({QPageSize::A4, QPageSize::A3}),
         QPageSize::A3, QPageLayout::Landscape, 1, true},
        {"A4 portrait on Letter only", a4Portrait, offering({QPageSize::Letter}), QPageSize::Letter,
         QPageLayout::Portrait, 279.4 / 297, false},
        {"A5 on A4: whole, not enlarged", a5Portrait, offering({QPageSize::A4, QPageSize::Letter}),
         QPageSize::A4, QPageLayout::Portrait, 1, false},
        {"a label on a printer of custom sizes", label, anySize, QPageSize::Custom, QPageLayout::Landscape, 1,
         true},
        {"nothing known of the printer", a3Landscape, PrinterPapers{}, QPageSize::A3, QPageLayout::Landscape,
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PaperFit fit = fitPage(c.page, c.papers);
        EXPECT_EQ(fit.paper.id(), c.sheet);
        EXPECT_EQ(fit.orientation, c.orientation);
        EXPECT_NEAR(fit.scale, c.scale, 1e-6);
        EXPECT_EQ(fit.ownSize, c.ownSize);
        // Whatever the sheet, the page as scaled lies on it.
        QSizeF sheet = fit.paper.size(QPageSize::Millimeter);
        // QPageSize gives the sheet upright, so it is turned before the comparison. The label's
        // sheet must therefore come as 50 x 100 to hold a page 100 mm wide. The 1 mm allowance
        // takes up rounding of sheet sizes.
        if (fit.orientation == QPageLayout::Landscape)
            sheet.transpose();
        EXPECT_LE(c.page.width() * fit.scale, sheet.width() + 1);
        EXPECT_LE(c.page.height() * fit.scale, sheet.height() + 1);
    }
    // The percentage is the rounded scale, 0.707 as 71, and is left out when the page is not
    // shrunk. A custom sheet is named by its sides as it lies, 100 x 50.
    EXPECT_EQ(paperText(fitPage(a3Landscape, offering({QPageSize::A4, QPageSize::Letter}))),
              QStringLiteral("Kağıt: A4 Yatay (sayfa %71 küçültülerek)"));
    EXPECT_EQ(paperText(fitPage(a3Landscape, {})), QStringLiteral("Kağıt: A3 Yatay"));
    EXPECT_EQ(paperText(fitPage(label, anySize)), QStringLiteral("Kağıt: 100 x 50 mm Yatay"));
}

// The preview names the sheet the report will take at its printer.
TEST(PaperFit, thePreviewNamesTheSheetThePrinterWillTake) {
    zitra::testing::TestContext run;
    Report report = a3Landscape();
    // `papers` is what the callback answers for the printer. No answer at all has the same effect
    // as an empty one in fitPage: the page is taken to have its own sheet.
    const struct Case {
        std::optional<PrinterPapers> papers;
        const char* named;
    } cases[] = {
        {offering({QPageSize::A4, QPageSize::Letter}), "Kağıt: A4 Yatay (sayfa %71 küçültülerek)"},
        {offering({QPageSize::A4, QPageSize::A3}), "Kağıt: A3 Yatay"},
        {std::nullopt, "Kağıt: A3 Yatay"},
    };
    for (const Case& c : cases) {
        QString asked;
        // The callback holds references to `asked` and `c`, which live for one round of the loop,
        // so the preview has to be gone before the round ends.
        QPointer<ReportPreview> preview = new ReportPreview(report.prepared(), run.context, nullptr, nullptr,
                                                            [&asked, &c](const QString& printer) {
                                                                asked = printer;
                                                                return c.papers;
                                                            });
        // Shown first, because Qt reports a child widget as visible only once its window is.
        preview->show();
        EXPECT_EQ(zitra::testing::widget<QLabel>(preview, "paperLabel")->text(), QString::fromUtf8(c.named));
        EXPECT_TRUE(zitra::testing::widget<QLabel>(preview, "paperLabel")->isVisible());
        // The question goes out with the printer name of the prepared layout, not with one the
        // preview chose.
        EXPECT_EQ(asked, report.prepared().layout.page.printerName);
        // A QPointer turns null when its widget is destroyed, so this stays harmless should the
        // window already be gone.
        delete preview;
    }
}
