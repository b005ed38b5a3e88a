/*
 * Holds the template and applies edits to it by band and object index. The edits end in touch(),
 * which marks the document modified and emits changed() for its listeners, but an index out of
 * range or a value equal to the stored one stops before that. Mouse geometry and appended content
 * are worked out on a copy of the object and go through updateObject(), so they share its equality
 * check.
 */
#include "report_designer/design_document.h"

#include <cmath>

namespace zitra::report_designer {

using report::Band;
using report::BandType;
using report::ObjectKind;
using report::ReportObject;

int bandOrder(BandType type) {
    switch (type) {
        case BandType::Title:
            return 0;
        case BandType::PageHeader:
            return 1;
        case BandType::ColumnHeader:
            return 2;
        case BandType::GroupHeader:
            return 3;
        case BandType::MasterData:
            return 4;
        case BandType::DetailData:
            return 5;
        case BandType::GroupFooter:
            return 6;
        case BandType::Summary:
            return 7;
        case BandType::PageFooter:
            return 8;
    }
    // Reached only by a value outside the enum, which is placed with the master data.
    return 4;
}

DesignDocument::DesignDocument(report::ReportTemplate layout, QObject* parent)
    : QObject(parent), layout_(std::move(layout)) {}

void DesignDocument::touch() {
    modified_ = true;
    emit changed();
}

// The band is checked first, because its object list may be read only once the band index is known
// to be valid.
bool DesignDocument::hasObject(int band, int object) const {
    return band >= 0 && band < int(layout_.bands.size()) && object >= 0 &&
           object < int(layout_.bands[band].objects.size());
}

int DesignDocument::addBand(BandType type) {
    Band band;
    band.type = type;
    band.height = isText() ? 1 : 8;
    const QString base = report::bandTypeName(type);
    // Takes the first free number from 1: if names with 1 and 2 are in use, the new band gets 3.
    for (int n = 1;; ++n) {
        band.name = base + QString::number(n);
        if (!layout_.findBand(band.name))
            break;
    }
    auto at = layout_.bands.begin();
    // Scans to the end, so the last band of the same or an earlier order decides. With Title,
    // MasterData and PageFooter (0, 4, 8), a new GroupHeader (3) lands after Title at index 1. If
    // no band qualifies, it goes first.
    for (auto it = layout_.bands.begin(); it != layout_.bands.end(); ++it)
        if (bandOrder(it->type) <= bandOrder(type))
            at = it + 1;
    // Worked out before the insert, which invalidates the iterators.
    const int index = int(at - layout_.bands.begin());
    layout_.bands.insert(at, std::move(band));
    touch();
    return index;
}

void DesignDocument::removeBand(int band) {
    if (band < 0 || band >= int(layout_.bands.size()))
        return;
    layout_.bands.erase(layout_.bands.begin() + band);
    touch();
}

void DesignDocument::updateBand(int band, const Band& value) {
    if (band < 0 || band >= int(layout_.bands.size()) || layout_.bands[band] == value)
        return;
    layout_.bands[band] = value;
    touch();
}

// Returns -1 when the band does not exist. Negative places are moved to 0, but the place is not
// snapped to the grid here.
int DesignDocument::addObject(int band, ObjectKind kind, QPointF at, const QString& content) {
    if (band < 0 || band >= int(layout_.bands.size()))
        return -1;
    ReportObject object;
    object.kind = kind;
    object.content = content;
    object.x = std::max(0.0, at.x());
    object.y = std::max(0.0, at.y());
    const bool text = isText();
    switch (kind) {
        case ObjectKind::Text:
            object.width = text ? 10 : 30;
            object.height = text ? 1 : 5;
            if (text)
                object.font.family = QStringLiteral("DejaVu Sans Mono");
            break;
        case ObjectKind::Line:
            object.width = text ? 10 : 40;
            // A height of 0 makes the new line horizontal.
            object.height = 0;
            break;
        case ObjectKind::Rectangle:
        case ObjectKind::Image:
            object.width = text ? 10 : 20;
            object.height = text ? 2 : 10;
            break;
        case ObjectKind::Barcode:
            object.width = 40;
            object.height = 15;
            break;
    }
    auto& objects = layout_.bands[band].objects;
    objects.push_back(std::move(object));
    touch();
    return int(objects.size()) - 1;
}

void DesignDocument::removeObject(int band, int object) {
    if (!hasObject(band, object))
        return;
    auto& objects = layout_.bands[band].objects;
    objects.erase(objects.begin() + object);
    touch();
}

void DesignDocument::updateObject(int band, int object, const ReportObject& value) {
    if (!hasObject(band, object) || layout_.bands[band].objects[object] == value)
        return;
    layout_.bands[band].objects[object] = value;
    touch();
}

// Snaps first and limits afterwards: in millimetres 12.34 becomes 12.3 and a width of 0.2 becomes
// 0.5; in text mode column 3.6 becomes 4 and a width of 0.3 becomes 1.
void DesignDocument::setGeometry(int band, int object, const QRectF& rect) {
    if (!hasObject(band, object))
        return;
    ReportObject value = layout_.bands[band].objects[object];
    const auto snap = [this](double v) { return isText() ? std::round(v) : std::round(v * 10) / 10; };
    const bool line = value.kind == ObjectKind::Line;
    const double least = isText() ? 1 : 0.5;
    value.x = std::max(0.0, snap(rect.x()));
    value.y = std::max(0.0, snap(rect.y()));
    // A line is free of the least size, since its width or height may be 0 or negative to give its
    // direction.
    value.width = line ? snap(rect.width()) : std::max(least, snap(rect.width()));
    value.height = line ? snap(rect.height()) : std::max(least, snap(rect.height()));
    updateObject(band, object, value);
}

void DesignDocument::appendToContent(int band, int object, const QString& text) {
    if (!hasObject(band, object))
        return;
    ReportObject value = layout_.bands[band].objects[object];
    value.content += text;
    updateObject(band, object, value);
}

// Like the setters below, does nothing for an equal value, so writing the same settings back
// neither marks the document modified nor sets off a redraw.
void DesignDocument::setPage(const report::PageSetup& page) {
    if (layout_.page == page)
        return;
    layout_.page = page;
    touch();
}

void DesignDocument::setTextSetup(const report::TextSetup& text) {
    if (layout_.text == text)
        return;
    layout_.text = text;
    touch();
}

// Changes the mode alone. Stored places and sizes keep their numbers and are read in the new unit:
// a height of 8 mm becomes 8 lines.
void DesignDocument::setMode(report::ReportMode mode) {
    if (layout_.mode == mode)
        return;
    layout_.mode = mode;
    touch();
}

void DesignDocument::setTitle(const QString& title) {
    if (layout_.title == title)
        return;
    layout_.title = title;
    touch();
}

void DesignDocument::setValues(std::vector<report::ReportValue> values) {
    if (layout_.values == values)
        return;
    layout_.values = std::move(values);
    touch();
}

}  // namespace zitra::report_designer
