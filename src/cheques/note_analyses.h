#pragma once

#include "report_form/report_declaration.h"

// The open customer notes carried into the per-kind table analysed by their term (for one representative or
// all) and aged per representative in weeks overdue, from the figures the notes carry.
namespace zitra::cheques {

report_form::ReportDeclaration termAnalysisReport();
report_form::ReportDeclaration ageingAnalysisReport();

}  // namespace zitra::cheques
