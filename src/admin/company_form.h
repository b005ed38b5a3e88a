#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::admin {

// "Şirket Bilgileri Girişi": companies with their address data and parameters (`Tsirketf`).
QWidget* createCompanyForm(session::FormContext& context);

}  // namespace zitra::admin
