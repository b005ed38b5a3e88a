#pragma once

#include <cstdint>

// The statement reset of statement_reset.cpp: its checks, its off switch, and what the database layer reads
// from it.
namespace zitra::db {

// Whether the shortcut may read the client library's statements: only a library of the version the program
// was built against (mysql_get_client_version's number) lays them out as the shortcut reads them.
bool resetShortcutFitsClient(unsigned long builtAgainst, unsigned long running);

// Whether the shortcut is in use, after the checks its first call makes.
bool resetShortcutOn();
// Every later reset goes to the client library for the rest of the run; the first call says why in the log.
void turnResetShortcutOff(const char* why);
// The environment variable that, set to "off" when a program starts, turns the shortcut off for its run (a
// client library suspected of being laid out otherwise than the checks can tell).
inline constexpr const char* kResetShortcutSwitch = "ZITRA_STATEMENT_RESET_SHORTCUT";

// How many statement resets have failed in this thread so far. A statement whose run failed while the count
// grew failed at its reset, before anything of the run was sent to the server.
std::uint64_t failedStatementResets();

}  // namespace zitra::db
