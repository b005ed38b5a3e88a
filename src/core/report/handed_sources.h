#pragma once

#include "report/dataset.h"
#include "report/handed_templates.h"

namespace zitra::report {

// What a window hands the template `file`: the very datasets its print sets, each by its name with its
// fields.
inline TemplateHanding handingOf(const QString& file, const DataSources& data) {
    TemplateHanding handing{file, {}};
    for (const QString& name : data.names())
        handing.datasets.emplace_back(name, data.find(name)->fieldNames());
    return handing;
}

}  // namespace zitra::report
