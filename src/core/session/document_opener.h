#pragma once

#include <QString>

namespace zitra::session {

// Opens a file with the program its type is associated with, as a double-click on the desktop would.
// Tests put a recording opener in its place.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // False when the desktop could not open it.
    virtual bool open(const QString& path) = 0;
};

class DesktopDocumentOpener : public DocumentOpener {
  public:
    bool open(const QString& path) override;
};

}  // namespace zitra::session
