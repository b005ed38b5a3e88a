// A test file's start-up runs in every program of its batch, and its batch depends on how the tree is built:
// a file that registered a schema step or touched a database at start-up would change what the tests of
// other files find. So each test asks for its own set-up, and no test file does anything at start-up.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "testing/test_database.h"

namespace zitra::testing {
namespace {

// A definition at namespace scope (the suite's files do not indent namespace bodies) whose value is made by
// running something: a comma expression, a lambda called at once, or a call that registers, adds, installs
// or sets.
const QRegularExpression kStartUpWork(QStringLiteral(
    R"(^(?:static |const |inline |constexpr )*[A-Za-z_][A-Za-z0-9_:<>, ]*[ *&]+[A-Za-z_][A-Za-z0-9_]* *= *)"
    R"((?:\(.*,|\[[^\]]*\] *(?:\([^)]*\))? *\{|(?:[A-Za-z_][A-Za-z0-9_]*::)*(?:register|add|install|set)[A-Za-z0-9_]*\())"));

QStringList startUpWorkIn(const QString& text) {
    QStringList found;
    int number = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++number;
        if (kStartUpWork.match(line).hasMatch())
            found << QStringLiteral("%1: %2").arg(number).arg(line.trimmed());
    }
    return found;
}

TEST(StaticInitialisers, theCheckFindsStartUpWorkAndPassesPlainConstants) {
    EXPECT_EQ(
        startUpWorkIn(QStringLiteral("const bool kRegistered = (registerSchemaExtras(), true);")).size(), 1);
    EXPECT_EQ(startUpWorkIn(QStringLiteral("static bool seeded = [] { seed(); return true; }();")).size(), 1);
    EXPECT_EQ(startUpWorkIn(QStringLiteral("const int kAdded = addSchemaExtra(name, step);")).size(), 1);
    EXPECT_EQ(startUpWorkIn(QStringLiteral("bool done = zitra::shell::registerWindows(registry);")).size(),
              1);
    const QString plain = QStringLiteral(
        "constexpr int kYear = 2911;\n"
        "const QString kCompany = QStringLiteral(\"001\");\n"
        "const char* const kItems[] = {\"a\", \"b\"};\n"
        "    const bool inside = (run(), true);\n"  // a function's own statement, not the file's start-up
        "const std::vector<Case> kCases = {{1, 2}, {3, 4}};\n");
    EXPECT_TRUE(startUpWorkIn(plain).isEmpty()) << startUpWorkIn(plain).join(QLatin1Char('\n')).toStdString();
}

TEST(StaticInitialisers, noTestFileDoesWorkAtStartUp) {
    QStringList found;
    QDirIterator files(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*_test.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        for (const QString& hit : startUpWorkIn(QString::fromUtf8(file.readAll())))
            found << path.mid(sourceDir().size() + 1) + QLatin1Char(':') + hit;
    }
    EXPECT_GT(read, 400);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zitra::testing
