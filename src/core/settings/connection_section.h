#pragma once

#include <QString>

#include "db/database.h"
#include "settings/server_settings.h"

namespace zitra::settings {

// A second connection kept in `server.ini`: a section of its own (say [import]) with the keys of [server].
// Read, checked and turned into a connection exactly as [server] is; problems name this section.
ServerSettings readConnectionSection(const QString& path, const QString& section);
ServerSettings connectionSectionFromIni(const IniFile& ini, const QString& section);
QString connectionSectionProblem(const QString& path, const ServerSettings& settings, const QString& section);
db::ConnectionSettings connectionSectionSettings(const ServerSettings& settings, const QString& fileName,
                                                 const QString& section);

}  // namespace zitra::settings
