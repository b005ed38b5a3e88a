#pragma once

#include "report_form/report_declaration.h"

// The customer notes' collection lists: the notes in portfolio by their days overdue, the collected parts
// by collection date, and the open notes' remaining amounts per representative in brackets of days overdue.
namespace zitra::cheques {

report_form::ReportDeclaration portfolioNotesReport();
report_form::ReportDeclaration noteCollectionsReport();
report_form::ReportDeclaration overdueNotesReport();

}  // namespace zitra::cheques
