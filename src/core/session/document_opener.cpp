#include "session/document_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zitra::session {

// fromLocalFile keeps a drive letter from being read as a URL scheme.
bool DesktopDocumentOpener::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace zitra::session
