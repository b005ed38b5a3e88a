#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

// Every window of this folder: the purchase slip, the purchase document list, the invoice cost form and the
// audit-log viewer.
void registerPurchaseSlipForms(session::FormRegistry& registry);

}  // namespace zitra::documents
