#pragma once

#include <QString>

class QTableView;

namespace zitra::session {
class FormContext;
}

namespace zitra::accounts {

enum class GridFileKind { Text, Html };

// "TXT Aktar" / "HTML Aktar": asks for a file name (offering `suggestedName` with the kind's extension) and
// writes the grid as shown; a cancelled dialog writes nothing, a failure is told.
void exportGridToFile(session::FormContext& ctx, QTableView& grid, const QString& suggestedName,
                      GridFileKind kind);

}  // namespace zitra::accounts
