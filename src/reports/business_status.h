#pragma once

#include "report_form/report_declaration.h"

namespace zitra::reports {

// "İşletme Durum Raporu" on the report frame: the status table `sonuc`, built by "Çalıştır".
report_form::ReportDeclaration businessStatusDeclaration();

}  // namespace zitra::reports
