#pragma once

#include <QString>
#include <vector>

namespace zitra::testing {

// One of the suite's own source files: its path from the tree's root ("src/core/ui/guarded.h") and its text.
struct SourceFile {
    QString path;
    QString text;
};

// The sources (*.cpp and *.h) under src/ of the tree ZITRA_SOURCE_DIR names, for the checks that read them:
// without the tests' folders and, unless `withTestSupport`, without the test support of the testing folders.
// Empty when the variable names no source tree.
std::vector<SourceFile> suiteSources(bool withTestSupport = false);

}  // namespace zitra::testing
