#pragma once

#include <QString>

#include "report/outcome.h"
#include "report/paper_fit.h"
#include "report/prepared.h"

class QPagedPaintDevice;

// Graphic output of prepared pages: a PDF file, or a printer by name through the system's print service.
namespace zitra::report {

Outcome writePdf(const PreparedReport& report, const QString& fileName);

// An empty name takes the default printer; a printer the system does not know fails with a message and
// prints nothing. `copies` below 1 prints one. A page the printer has no sheet for is fitted to one it has
// (fitPage), never cut.
Outcome printToPrinter(const PreparedReport& report, const QString& printerName, int copies);

// Paints every page on the device, each on the sheet fitPage chooses among `papers`; a device that refuses
// that sheet takes the page fitted to the sheet it holds. False when the device would not start or take a
// page.
bool paintOnPapers(const PreparedReport& report, QPagedPaintDevice& device, const PrinterPapers& papers);

}  // namespace zitra::report
