#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::reports {

// The target window and the target list.
void registerSalesTargetForms(session::FormRegistry& registry);

}  // namespace zitra::reports
