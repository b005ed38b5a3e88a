#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::reports {

// The sales and purchase report windows.
void registerReportsForms(session::FormRegistry& registry);

}  // namespace zitra::reports
