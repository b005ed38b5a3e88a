#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_reports {

// The account statement and the account reports, under their class names.
void registerAccountReportsForms(session::FormRegistry& registry);

}  // namespace zitra::account_reports
