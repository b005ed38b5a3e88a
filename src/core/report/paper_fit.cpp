/*
 * Chooses the sheet for a page in order of preference: the page's own size, an equal size the
 * printer names, then the printer's first sheet with the page shrunk to fit. papersOf builds the
 * list fitPage judges, so its order decides that last fallback; sheetLayout and paperText turn the
 * result into a printer layout and a label. Sizes are compared upright, and the page's direction
 * travels apart from them as an orientation.
 */
#include "report/paper_fit.h"

#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace zitra::report {

namespace {

// A printer's sizes are its driver's, rounded to points: a millimetre apart is the same sheet.
constexpr double kSameSizeMm = 1.0;

QSizeF uprightOf(QSizeF size) {
    return size.width() > size.height() ? size.transposed() : size;
}

// Direction is ignored: 297 x 210 matches 210 x 297, and so does 210.9 x 297, but 211.5 x 297 does
// not.
bool sameSize(QSizeF a, QSizeF b) {
    a = uprightOf(a);
    b = uprightOf(b);
    return std::abs(a.width() - b.width()) <= kSameSizeMm && std::abs(a.height() - b.height()) <= kSameSizeMm;
}

bool withinCustomRange(QSizeF page, const PrinterPapers& papers) {
    if (!papers.customSizes)
        return false;
    const QSizeF upright = uprightOf(page);
    const QSizeF least = uprightOf(papers.smallestMm);
    const QSizeF most = uprightOf(papers.largestMm);
    // A printer that gives no bounds takes what it is sent.
    if (most.isEmpty())
        return true;
    // An unset lower bound is -1 by -1 and so excludes nothing. With bounds of 50 x 100 and 216 x
    // 356, a 200 x 80 page is tested as 80 x 200 and passes.
    return upright.width() >= least.width() - kSameSizeMm &&
           upright.height() >= least.height() - kSameSizeMm &&
           upright.width() <= most.width() + kSameSizeMm && upright.height() <= most.height() + kSameSizeMm;
}

// A square page counts as portrait.
QPageLayout::Orientation orientationOf(QSizeF page) {
    return page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

PaperFit fitPage(QSizeF pageMm, const PrinterPapers& papers) {
    PaperFit own;
    // The size must be upright here: FuzzyMatch finds a standard size within a small tolerance but
    // does not turn it, and that match gives paperText a name to show.
    own.paper = QPageSize(uprightOf(pageMm), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    own.orientation = orientationOf(pageMm);
    // An empty list also stands for an unknown printer; the preview passes one when it found none.
    if (papers.sizes.isEmpty() || withinCustomRange(pageMm, papers))
        return own;
    for (const QPageSize& size : papers.sizes)
        if (sameSize(size.size(QPageSize::Millimeter), pageMm)) {
            // The printer's own entry replaces the size built from the page; orientation and scale
            // 1 stay.
            own.paper = size;
            return own;
        }
    // The sheet the printer holds is its first: another it names may be in no tray, and the job would wait
    // for it.
    const QPageSize& held = papers.sizes.front();
    const QSizeF sheet = uprightOf(held.size(QPageSize::Millimeter));
    // Keeps the divisions below away from a zero width or height.
    if (sheet.isEmpty() || pageMm.isEmpty())
        return own;
    // Scale starts at 0 so the first orientation tried always replaces it. ownSize is false even
    // if the page then fits at scale 1.
    PaperFit best{held, own.orientation, 0, false};
    for (const QPageLayout::Orientation orientation :
         {own.orientation, QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF across = orientation == QPageLayout::Landscape ? sheet.transposed() : sheet;
        // A 297 x 420 page on a 210 x 297 sheet gets min(1, 0.707, 0.707) = 0.707 upright and
        // min(1, 1, 0.5) = 0.5 across, so it stays upright. The 1.0 keeps small pages from being
        // enlarged.
        const double scale =
            std::min({1.0, across.width() / pageMm.width(), across.height() / pageMm.height()});
        // The page's own way round first: the other only when it fits the page larger.
        if (scale > best.scale + 1e-9) {
            best.orientation = orientation;
            best.scale = scale;
        }
    }
    return best;
}

// The layout does not carry fit.scale; whoever paints the page has to apply it.
QPageLayout sheetLayout(const PaperFit& fit) {
    return QPageLayout(fit.paper, fit.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrinterPapers papersOf(const QPrinterInfo& printer) {
    PrinterPapers papers;
    // The printer's default first: the sheet it holds.
    const QPageSize preferred = printer.defaultPageSize();
    if (preferred.isValid())
        papers.sizes << preferred;
    // The default is skipped here by size, not by name, so it is listed once. Without a valid
    // default the first supported size takes the front place.
    for (const QPageSize& size : printer.supportedPageSizes())
        if (size.isValid() && !(preferred.isValid() && size.isEquivalentTo(preferred)))
            papers.sizes << size;
    papers.customSizes = printer.supportsCustomPageSizes();
    papers.smallestMm = printer.minimumPhysicalPageSize().size(QPageSize::Millimeter);
    papers.largestMm = printer.maximumPhysicalPageSize().size(QPageSize::Millimeter);
    return papers;
}

std::optional<PrinterPapers> systemPrinterPapers(const QString& printerName) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // No such printer is a different answer from a printer that names no sizes, which gives an
    // empty list.
    if (info.isNull())
        return std::nullopt;
    return papersOf(info);
}

QString paperText(const PaperFit& fit) {
    QString name = fit.paper.id() == QPageSize::Custom ? QString() : fit.paper.name();
    if (name.isEmpty()) {
        // The sheet's sizes as it lies: across, then down.
        QSizeF mm = uprightOf(fit.paper.size(QPageSize::Millimeter));
        if (fit.orientation == QPageLayout::Landscape)
            mm.transpose();
        name = QStringLiteral("%1 x %2 mm").arg(std::lround(mm.width())).arg(std::lround(mm.height()));
    }
    QString text = QStringLiteral("Kağıt: %1 %2")
                       .arg(name, fit.orientation == QPageLayout::Landscape ? QStringLiteral("Yatay")
                                                                            : QStringLiteral("Dikey"));
    // The text is joined with + because a percent sign before a number would read as a placeholder
    // in arg(). A scale of 0.707 shows as 71.
    if (fit.scale < 1 - 1e-9)
        text += QStringLiteral(" (sayfa %") + QString::number(std::lround(fit.scale * 100)) +
                QStringLiteral(" küçültülerek)");
    return text;
}

}  // namespace zitra::report
