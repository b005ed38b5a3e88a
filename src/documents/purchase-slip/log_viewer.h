#pragma once

#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kLogViewerClass = "Tlog";

// The company's audit rows, oldest first, read page by page.
browse::BrowseDeclaration logViewerList();
// The footer: the count of the company's rows (all of them, not only those read); each group of the rows read
// counts its own.
QList<browse::SummaryCell> logViewerSums();

// "Stok Kartı ve Alış Faturası Log Bilgisi": reads the rows, changes nothing.
void registerLogViewer(session::FormRegistry& registry);

}  // namespace zitra::documents
