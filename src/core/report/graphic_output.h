#pragma once

#include <QString>

#include "report/outcome.h"
#include "report/prepared.h"

// Graphic output of prepared pages: a PDF file, or a printer by name through the system's print service.
namespace zitra::report {

Outcome writePdf(const PreparedReport& report, const QString& fileName);

// An empty name takes the default printer; a printer the system does not know fails with a message and
// prints nothing. `copies` below 1 prints one.
Outcome printToPrinter(const PreparedReport& report, const QString& printerName, int copies);

}  // namespace zitra::report
