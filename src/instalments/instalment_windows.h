#pragma once

#include "code_forms/code_pick_list.h"
#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::instalments {

inline constexpr const char* kSaleWindowClass = "TKREDIGIRIS";
inline constexpr const char* kCollectionWindowClass = "TTAKSITTAHSIL";
inline constexpr const char* kSaleListClass = "Ttaksitstkfislist";
inline constexpr const char* kDueDateReportClass = "Ttaksitvadetarihinegore";

// "Taksitli Satış" and "TAHSİLAT GİRİŞİ".
void registerInstalmentForms(session::FormRegistry& registry);
// "Taksitli Satış Listesi", the pick list of saved sales the sale window's "Liste" opens: a reserved header
// carries neither the saved mark nor an amount, so only saved sales are listed, the latest last.
code_forms::PickListDefinition saleListDefinition();
void registerSaleList(session::FormRegistry& registry);
// "MÜŞTERİ TAKSİT EKSTRESİ": one customer's instalments per month of due date under one of six criteria, and
// the customer's collections beneath.
report_form::ReportDeclaration dueDateReportDeclaration();
void registerDueDateReport(session::FormRegistry& registry);

}  // namespace zitra::instalments
