#pragma once

#include "report/dataset.h"
#include "report/handed_templates.h"

namespace zitra::report {

// What a window hands a template when it prints it over these datasets: each one's name and fields. A window
// that builds its print's datasets in one function says what it hands through the same function.
inline TemplateHanding handingOf(const QString& file, const DataSources& data) {
    TemplateHanding handing{file, {}};
    for (const QString& name : data.names())
        handing.datasets.emplace_back(name, data.find(name)->fieldNames());
    return handing;
}

}  // namespace zitra::report
