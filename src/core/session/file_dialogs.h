#pragma once

#include <QString>

namespace zitra::session {

// File name questions. An empty result means the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // `filter` as Qt writes it, e.g. "Excel (*.xlsx)"; `suggested` is the folder or file offered first.
    virtual QString saveFileName(const QString& caption, const QString& filter,
                                 const QString& suggested = {}) = 0;
    virtual QString openFileName(const QString& caption, const QString& filter,
                                 const QString& suggested = {}) = 0;
    // An existing folder; `suggested` is the folder offered first.
    virtual QString folderName(const QString& caption, const QString& suggested = {}) = 0;
};

}  // namespace zitra::session
