#pragma once

#include <QString>
#include <string>
#include <vector>

// A folder's test files are compiled together into one test program, a batch, so that the headers they share
// are read and their templates made once. Each file keeps its own test program name: a link to the batch's
// program which, started under that name, runs only the file's tests. The build gives the batch its table of
// members, pairs of program name and source file (its path within the source tree), ended by a null.
namespace zitra::testing {

struct RegisteredTest {
    std::string fullName;  // Suite.Name as GoogleTest's filter names it
    std::string file;      // the source file that declares it
};

// The source file the test program started as `programName` stands for in `members`; empty when `members`
// is null or does not name it (the batch's own program, or a test program of its own).
std::string memberSourceFile(const char* const* members, const std::string& programName);

// Whether a test's file, as the compiler named it (absolute, or rewritten by a path map such as
// -fmacro-prefix-map, which packaging builds add), is the member's file, named within the source tree.
bool sameSourceFile(const std::string& testFile, const std::string& memberFile);

// Whether any of `tests` is declared in `file`. A member with none would run nothing and pass: its file was
// not recognised (a path map that renamed it), so the member fails instead.
bool anyTestOf(const std::vector<RegisteredTest>& tests, const std::string& file);

// A GoogleTest filter that selects the tests of `file` among `tests` that `userFilter` (GoogleTest's syntax:
// positive patterns, then after a '-' negative ones, ':' between patterns) selects too.
std::string ownTestsFilter(const std::vector<RegisteredTest>& tests, const std::string& file,
                           const std::string& userFilter);

// The path the test program was started under: a member's own name, not the batch's program it links to.
// Set by the tests' main; until then the program's own file.
QString programPath();
void setProgramPath(const QString& path);

}  // namespace zitra::testing
