#pragma once

#include "report_form/report_declaration.h"

namespace zitra::production {

inline constexpr const char* kRecipeReportClass = "TRecetelistesi";
inline constexpr const char* kOrderListClass = "TUretimEmirleriListesi";

// The recipes of the company by recipe code, main material, workplace and department.
report_form::ReportDeclaration recipeReportDeclaration();

// The production orders of one production kind by start date, batch number, product, workplace and
// department, in order of their start.
report_form::ReportDeclaration orderListDeclaration();

}  // namespace zitra::production
