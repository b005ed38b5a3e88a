#include "account-reports/account_reports_forms.h"

#include "account-reports/statement_window.h"
#include "session/form_registry.h"

namespace zitra::account_reports {

void registerAccountReportsForms(session::FormRegistry& registry) {
    registerStatementWindow(registry);
}

}  // namespace zitra::account_reports
