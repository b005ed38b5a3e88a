#pragma once

#include "browse/browse_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kLogViewerClass = "Tlog";

// The company's audit rows, oldest first, read page by page.
browse::BrowseDeclaration logViewerList();

// "Stok Kartı ve Alış Faturası Log Bilgisi": reads the rows, changes nothing.
void registerLogViewer(session::FormRegistry& registry);

}  // namespace zitra::documents
