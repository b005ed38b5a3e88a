#pragma once

#include "report_form/report_declaration.h"

namespace zitra::account_reports {

inline constexpr const char* kRegisteredAccountsClass = "TFirmalistesi";

// "Kayıtlı  Cari Hesaplar": the account cards within eight ranges of their codes, by code.
report_form::ReportDeclaration registeredAccountsDeclaration();

}  // namespace zitra::account_reports
