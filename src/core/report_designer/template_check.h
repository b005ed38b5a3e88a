#pragma once

#include <QStringList>

#include "report/dataset.h"
#include "report/report_model.h"

// What a template names that the window does not hand it: datasets, "dataset.FIELD" and value names, in the
// engine's own spelling (report::Report::missingNames), so the designer shows a misspelt field before it
// prints empty.
namespace zitra::report_designer {

// Every reference of the template read against the datasets, whether or not a row would reach it.
QStringList unknownNames(const report::ReportTemplate& layout, const report::DataSources& data);

// The unknown names together with what a preparation over the data could not find; sorted, each once.
QStringList missingNames(const report::ReportTemplate& layout, const report::DataSources& data);

}  // namespace zitra::report_designer
