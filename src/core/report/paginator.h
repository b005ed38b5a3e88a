#pragma once

#include <QDateTime>

#include "report/dataset.h"
#include "report/prepared.h"
#include "report/report_model.h"

// Lays a template out over one print's datasets into pages.
//
// Order: the title bands; then each master data band in template order, with its column headers, group
// headers and footers, and for every row its detail bands; then the summary bands. Page headers open every
// page and page footers close it at the bottom (a continuous text roll puts them right after the content).
// A band that does not fit above the page footers starts a new page, unless the page holds nothing but
// its headers yet. With label columns, master rows fill the columns left to right before moving down.
namespace zitra::report {

struct PrepareOptions {
    // What [DATE] and [TIME] print.
    QDateTime printTime = QDateTime::currentDateTime();
};

PreparedReport prepareReport(const ReportTemplate& report, const DataSources& data,
                             const PrepareOptions& options = {});

}  // namespace zitra::report
