#include "report/graphic_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "report/page_painter.h"

namespace zitra::report {

namespace {

// Puts the page's sheet in the device; the fit that holds, or none when the device takes neither the sheet
// chosen nor the one it holds.
std::optional<PaperFit> takeSheet(QPagedPaintDevice& device, QSizeF pageMm, const PrinterPapers& papers) {
    const PaperFit fit = fitPage(pageMm, papers);
    if (device.setPageLayout(sheetLayout(fit)))
        return fit;
    // The printer refused the sheet (a size its driver does not take after all): the page goes onto the sheet
    // it holds, fitted as to any other.
    PrinterPapers held;
    held.sizes << device.pageLayout().pageSize();
    const PaperFit onHeld = fitPage(pageMm, held);
    if (device.setPageLayout(sheetLayout(onHeld)))
        return onHeld;
    return std::nullopt;
}

}  // namespace

bool paintOnPapers(const PreparedReport& report, QPagedPaintDevice& device, const PrinterPapers& papers) {
    if (report.pages.empty())
        return false;
    std::optional<PaperFit> fit = takeSheet(device, pagePaperMm(report, 0), papers);
    if (!fit)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < int(report.pages.size()); ++page) {
        if (page > 0) {
            fit = takeSheet(device, pagePaperMm(report, page), papers);
            if (!fit || !device.newPage())
                return false;
        }
        painter.save();
        painter.scale(fit->scale, fit->scale);
        paintPage(painter, report, page);
        painter.restore();
    }
    return painter.end();
}

Outcome writePdf(const PreparedReport& report, const QString& fileName) {
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setTitle(report.layout.title);
    writer.setCreator(QStringLiteral("Zitra"));
    // A PDF takes every page on its own size.
    if (!paintOnPapers(report, writer, {}))
        return Outcome::failure(QStringLiteral("\"%1\" dosyası yazılamadı.").arg(fileName));
    return Outcome::success();
}

Outcome printToPrinter(const PreparedReport& report, const QString& printerName, int copies) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return Outcome::failure(printerName.isEmpty()
                                    ? QStringLiteral("Varsayılan yazıcı bulunamadı.")
                                    : QStringLiteral("\"%1\" adlı yazıcı bulunamadı.").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, copies));
    printer.setDocName(report.layout.title);
    printer.setFullPage(true);
    if (!paintOnPapers(report, printer, papersOf(info)))
        return Outcome::failure(QStringLiteral("\"%1\" yazıcısına yazdırılamadı.").arg(info.printerName()));
    return Outcome::success();
}

}  // namespace zitra::report
