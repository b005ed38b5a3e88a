#pragma once

#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::bank {

// "Banka Hesap Ekstresi": the statement of one bank account on the report frame.
report_form::ReportDeclaration bankStatementReport();
// "Banka Grup Hizmet Kartı Ekstresi": one bank account's service charges by service item.
report_form::ReportDeclaration groupServiceReport();

// The bank balance list, the group service statement and the bank account statement with its second tab.
void registerBankReports(session::FormRegistry& registry);

}  // namespace zitra::bank
