#pragma once

#include <QSizeF>

#include "report/prepared.h"

class QPainter;

// Paints prepared pages on any paint device (PDF writer, printer, preview image) at the device's own
// resolution, so texts keep their point sizes and positions their millimetres.
namespace zitra::report {

// The paper a page needs in mm; a text-mode page is drawn at 10 characters and 6 lines to the inch.
QSizeF pagePaperMm(const PreparedReport& report, int page);

// Paints one page with its top left at the painter's origin.
void paintPage(QPainter& painter, const PreparedReport& report, int page);

}  // namespace zitra::report
