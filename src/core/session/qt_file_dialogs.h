#pragma once

#include "session/file_dialogs.h"

namespace zitra::session {

// The programs' file dialogs, modal over the active window.
class QtFileDialogs : public FileDialogs {
  public:
    QString saveFileName(const QString& caption, const QString& filter,
                         const QString& suggested = {}) override;
    QString openFileName(const QString& caption, const QString& filter,
                         const QString& suggested = {}) override;
    QString folderName(const QString& caption, const QString& suggested = {}) override;
};

}  // namespace zitra::session
