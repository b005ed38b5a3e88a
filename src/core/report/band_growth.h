#pragma once

#include <QString>
#include <vector>

#include "report/report_model.h"

// How a band that can grow stands as printed: each wrapping text takes the height its text needs, and what
// stands under a grown text, within its width, moves down by as much, so a long name never prints over the
// line below it.
namespace zitra::report {

struct GrownObject {
    double shift = 0;   // down from where the template puts it
    double height = 0;  // as printed
};

struct GrownBand {
    double height = 0;
    std::vector<GrownObject> objects;  // one per object of the band, in its order
};

// `texts` holds the printed text of each object (only the wrapping texts' are read). Units as the band's:
// mm in a graphic report, lines in a text report.
GrownBand grownBand(const Band& band, const std::vector<QString>& texts, ReportMode mode);

}  // namespace zitra::report
