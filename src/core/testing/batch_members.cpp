/*
 * Finds the source file that a started program name stands for and narrows a GoogleTest filter to
 * that file's tests. ownTestsFilter keeps a test when sameSourceFile accepts its file and the
 * user's patterns select its name, then joins the full names with colons. The program path is the
 * one piece of shared state, and nothing locks it.
 */
#include "testing/batch_members.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zitra::testing {

namespace {

QString g_programPath;

// GoogleTest's pattern: '*' any text, '?' any one character, the rest itself.
bool matchesPattern(const char* pattern, const char* name) {
    for (;; ++pattern, ++name) {
        // The star tries each tail of the name, the empty one last, so "A*" also matches "A".
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (matchesPattern(pattern + 1, rest))
                    return true;
                if (*rest == '\0')
                    return false;
            }
        }
        if (*pattern == '\0')
            return *name == '\0';
        // The end of the name is tested first, so '?' needs a character to match.
        if (*name == '\0' || (*pattern != '?' && *pattern != *name))
            return false;
    }
}

bool matchesAny(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = patterns.find(':', start);
        const std::string pattern = patterns.substr(start, end == std::string::npos ? end : end - start);
        // Empty patterns are skipped, so an empty negative list excludes nothing.
        if (!pattern.empty() && matchesPattern(pattern.c_str(), name.c_str()))
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

}  // namespace

std::string memberSourceFile(const char* const* members, const std::string& programName) {
    if (members == nullptr)
        return {};
    for (; members[0] != nullptr && members[1] != nullptr; members += 2) {
        if (programName == members[0])
            return members[1];
    }
    return {};
}

bool sameSourceFile(const std::string& testFile, const std::string& memberFile) {
    if (memberFile.empty() || testFile.size() < memberFile.size())
        return false;
    if (testFile.compare(testFile.size() - memberFile.size(), memberFile.size(), memberFile) != 0)
        return false;
    // The slash keeps "src/my_a.cpp" from passing for "a.cpp". Equal sizes are settled first, so
    // the index cannot wrap below zero.
    return testFile.size() == memberFile.size() || testFile[testFile.size() - memberFile.size() - 1] == '/';
}

bool anyTestOf(const std::vector<RegisteredTest>& tests, const std::string& file) {
    for (const RegisteredTest& test : tests) {
        if (sameSourceFile(test.file, file))
            return true;
    }
    return false;
}

std::string ownTestsFilter(const std::vector<RegisteredTest>& tests, const std::string& file,
                           const std::string& userFilter) {
    const std::size_t dash = userFilter.find('-');
    // "A.*-A.x:A.y" splits into "A.*" and "A.x:A.y"; "-A.x" leaves this part empty, which then
    // becomes "*".
    std::string positive = userFilter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : userFilter.substr(dash + 1);
    if (positive.empty())
        positive = "*";
    std::string filter;
    for (const RegisteredTest& test : tests) {
        if (!sameSourceFile(test.file, file) || !matchesAny(positive, test.fullName) ||
            matchesAny(negative, test.fullName))
            continue;
        if (!filter.empty())
            filter += ':';
        filter += test.fullName;
    }
    // Nothing of the file is selected: a filter that selects nothing, not the empty one that selects all.
    return filter.empty() ? std::string("-*") : filter;
}

QString programPath() {
    return g_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : g_programPath;
}

void setProgramPath(const QString& path) {
    // A bare name clears the stored path, so programPath falls back to the application's own file.
    // absoluteFilePath does not resolve links, so a link keeps its own name.
    g_programPath = path.contains(QLatin1Char('/')) ? QFileInfo(path).absoluteFilePath() : QString();
}

}  // namespace zitra::testing
