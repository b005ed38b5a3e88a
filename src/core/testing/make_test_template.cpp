// The test run's set-up (a CTest fixture every test program requires): makes the template the test programs
// copy their databases from, once per run, and drops the templates of older schema files.
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "testing/template_database.h"
#include "testing/test_database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        zitra::testing::ensureTemplateDatabase(zitra::testing::privateServer(), true);
        std::printf("%s\n", qPrintable(zitra::testing::templateDatabaseName()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
