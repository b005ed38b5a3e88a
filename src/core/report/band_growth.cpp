/*
 * Works out how tall a band and its objects become once wrapping texts take the room they need. A
 * first pass measures the texts and records each one's growth; a second goes from top to bottom
 * and turns growth into shifts for what stands below. The band's height follows from the moved
 * objects. Nothing in the band itself is changed.
 */
#include "report/band_growth.h"

#include <QRectF>
#include <algorithm>
#include <numeric>

#include "report/text_measure.h"

namespace zitra::report {

namespace {

// Absorbs rounding in the coordinates, so objects whose edges merely touch count as stacked but
// not as sharing width.
constexpr double kSlack = 1e-6;

QRectF placeOf(const ReportObject& object) {
    return QRectF(object.x, object.y, object.width, object.height).normalized();
}

// `upper` stands wholly above `lower` and shares some of its width.
bool standsOver(const QRectF& upper, const QRectF& lower) {
    return upper.bottom() <= lower.top() + kSlack && upper.left() < lower.right() - kSlack &&
           lower.left() < upper.right() - kSlack;
}

}  // namespace

GrownBand grownBand(const Band& band, const std::vector<QString>& texts, ReportMode mode) {
    const std::size_t count = band.objects.size();
    GrownBand grown{band.height, std::vector<GrownObject>(count)};
    // Kept apart from the shift, because a text's own growth moves what is under it and not the
    // text itself.
    std::vector<double> growth(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const ReportObject& object = band.objects[i];
        grown.objects[i].height = object.height;
        if (object.kind == ObjectKind::Text && object.wordWrap && i < texts.size()) {
            const double needed = neededHeight(object, texts[i], mode);
            grown.objects[i].height = std::max(object.height, needed);
            growth[i] = grown.objects[i].height - object.height;
        }
    }
    // Top to bottom, so a shift carries on to what stands under the shifted object.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return band.objects[a].y < band.objects[b].y; });
    double largestShift = 0;
    for (std::size_t at = 0; at < count; ++at) {
        const std::size_t i = order[at];
        const QRectF lower = placeOf(band.objects[i]);
        for (std::size_t before = 0; before < at; ++before) {
            const std::size_t j = order[before];
            // The largest push wins and pushes are not added up: under two neighbours grown by 3
            // and 7 an object moves 7. The upper object's own shift is already final here, thanks
            // to the order.
            if (standsOver(placeOf(band.objects[j]), lower))
                grown.objects[i].shift = std::max(grown.objects[i].shift, grown.objects[j].shift + growth[j]);
        }
        largestShift = std::max(largestShift, grown.objects[i].shift);
        // Covers a grown text that reaches past the band: at y 5, grown to 12, it makes a band of
        // 10 into 17.
        grown.height = std::max(grown.height, band.objects[i].y + grown.objects[i].shift + grown.objects[i].height);
    }
    // The room under the lowest object moves down with it.
    grown.height = std::max(grown.height, band.height + largestShift);
    return grown;
}

}  // namespace zitra::report
