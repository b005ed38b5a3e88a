#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

// Registers the service cards' statement and report windows.
void registerServiceReports(session::FormRegistry& registry);

}  // namespace zitra::documents
