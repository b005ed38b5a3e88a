#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report/report_model.h"

// Prepared pages: what a template became over one print's data, ready to paint or to print as text.
// Tests read them: every object with its final text and its place on the page.
namespace zitra::report {

struct PlacedObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;   // the template object's name
    QRectF rect;    // on the page: mm from the paper's top left (text mode: columns and lines)
    QString text;   // Text: the final text; Barcode: the data encoded
    int band = -1;  // where it comes from in the report's layout: font, alignment, frame, colours...
    int object = -1;
};

struct PreparedPage {
    QSizeF size;  // mm (text mode: columns by lines)
    std::vector<PlacedObject> objects;
};

struct PreparedReport {
    ReportTemplate layout;  // the template the pages were made from; objects point into it
    std::vector<PreparedPage> pages;
    QStringList missingNames;

    bool isText() const { return layout.mode == ReportMode::Text; }
    const ReportObject& source(const PlacedObject& placed) const {
        return layout.bands[placed.band].objects[placed.object];
    }
    // True when at least one page holds something.
    bool hasContent() const;
    // Every placed text of a page, in placing order, for tests and searches.
    QStringList texts(int page) const;
};

}  // namespace zitra::report
