#pragma once

#include <QString>
#include <memory>

#include "db/database.h"

namespace zitra::testing {

// The company and administrator every test database is seeded with.
inline constexpr const char* kCompany = "001";
inline constexpr const char* kCompanyName = "Test Narenciye A.Ş.";
inline constexpr const char* kAdminCode = "1";
inline constexpr const char* kAdminName = "Yönetici";
inline constexpr const char* kAdminPassword = "test-parola";

// The working copy the tests run from (its scripts/ and share/).
QString sourceDir();

// The seed rows of every test database: the company and its administrator.
void seedTestCompany(db::Database& db);

// The private server of this working copy (scripts/db), as the programs would reach it over TCP.
db::ConnectionSettings privateServer();

// The test binary's own database: a database of the test pool (template_database.h) put back to the
// template's copy on first use, the program's own schema steps run and the seed rows added. Binaries running
// side by side (ctest -j) never share one.
db::Database& testDatabase();
QString testDatabaseName();

// Another connection to the same database, for tests of two users at once. Open it in the thread that uses
// it.
std::unique_ptr<db::Database> openConnection(const QString& connectionName);

// Empties the named tables of the test database (between tests that need a clean slate).
void clearTables(std::initializer_list<const char*> tables);

// Ends this program's use of its database (the shared test main calls it at exit): the pool's slot is free
// for the next program, which puts the database back to the template first.
void releaseTestDatabase();
// Drops the test database if one was leased (a benchmark's, which may hold millions of rows).
void dropTestDatabase();
// Keeps what the test database holds for a look after the program ends, under a name of its own (returned;
// `scripts/db drop NAME` removes it): the pool's database itself is put back by the next program.
QString keepTestDatabase();

}  // namespace zitra::testing
