#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

class QPrinterInfo;

// Which sheet a prepared page is printed on: its own size where the printer takes it, else the printer's
// sheet it fits best, the page scaled down whole and turned where that fits it larger, never cut.
namespace zitra::report {

// The sheets a printer takes: the sizes it names, and any size between two bounds when it takes custom
// ones; the first size is the sheet it holds (its default).
struct PrinterPapers {
    QList<QPageSize> sizes;
    bool customSizes = false;
    QSizeF smallestMm;
    QSizeF largestMm;
};

// A page on a sheet: the sheet, its orientation, and the page's scale (at most 1) with its top left at the
// sheet's.
struct PaperFit {
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double scale = 1;
    bool ownSize = true;  // the page's own size: nothing scaled and no other sheet
};

// The page (mm, as printed: width across) on its own size when the printer takes it or names no sheet;
// otherwise on the sheet the printer holds, shrunk whole where it is larger, turned when that fits it larger.
PaperFit fitPage(QSizeF pageMm, const PrinterPapers& papers);

// The page layout that puts the sheet in the printer: the sheet upright with the orientation set apart, as
// printers expect, and no margins (the page places its own).
QPageLayout sheetLayout(const PaperFit& fit);

// What the printer says it takes.
PrinterPapers papersOf(const QPrinterInfo& printer);
// The named printer's sheets (the default printer for an empty name); none when there is no such printer.
std::optional<PrinterPapers> systemPrinterPapers(const QString& printerName);

// The sheet as the preview names it: "Kağıt: A4 Yatay", with "(sayfa %71 küçültülerek)" when the page is
// shrunk onto it.
QString paperText(const PaperFit& fit);

}  // namespace zitra::report
