#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

// Every window of this folder: the sales slip and the sales document list.
void registerSalesSlipForms(session::FormRegistry& registry);

}  // namespace zitra::documents
