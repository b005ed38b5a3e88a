#pragma once

#include <QString>

namespace zitra::settings {

// The folder the programs keep their files in: the executable's folder, or ZITRA_HOME when it is set.
QString programFolder();

// A file name as the windows write it ("WRAPOR\\sayimfisi.prt", "server.ini") resolved inside `folder`
// without regard to case or separator. Existing components are matched case-insensitively; the rest are kept
// as written, so the result also names where a new file would go. Names that would leave the folder ("..",
// absolute paths) resolve to an empty string.
QString resolveFile(const QString& folder, const QString& name);
QString resolveInProgramFolder(const QString& name);

// A report template as the windows name it: in the folder ZITRA_HOME names when that folder holds it, else
// beside the programs. A file in neither place resolves into the first one looked in, where a new file goes.
// Empty for names that would leave the folder.
QString resolveTemplateFile(const QString& name);

}  // namespace zitra::settings
