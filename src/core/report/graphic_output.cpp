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

QPageLayout layoutFor(const PreparedReport& report, int page) {
    const QSizeF size = pagePaperMm(report, page);
    // Portrait page size with the orientation set apart, as printers expect.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints every page; false when the device would not start or take a page.
bool paintAll(const PreparedReport& report, QPagedPaintDevice& device) {
    if (report.pages.empty())
        return false;
    device.setPageLayout(layoutFor(report, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < int(report.pages.size()); ++page) {
        if (page > 0) {
            device.setPageLayout(layoutFor(report, page));
            if (!device.newPage())
                return false;
        }
        paintPage(painter, report, page);
    }
    return painter.end();
}

}  // namespace

Outcome writePdf(const PreparedReport& report, const QString& fileName) {
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setTitle(report.layout.title);
    writer.setCreator(QStringLiteral("Zitra"));
    if (!paintAll(report, writer))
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
    if (!paintAll(report, printer))
        return Outcome::failure(QStringLiteral("\"%1\" yazıcısına yazdırılamadı.").arg(info.printerName()));
    return Outcome::success();
}

}  // namespace zitra::report
