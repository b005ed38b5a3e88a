#pragma once

#include "report_form/report_declaration.h"
#include "session/form_context.h"

namespace zitra::weighing {

inline constexpr const char* kScaleTransferClass = "Tcasaktarim";

// "Terazi  Aktarım Dosyası Oluştur": the company's items with a scale key, listed and written as the product
// file of one scale model.
report_form::ReportDeclaration scaleTransferDeclaration();
QWidget* createScaleTransferWindow(session::FormContext& context);

}  // namespace zitra::weighing
