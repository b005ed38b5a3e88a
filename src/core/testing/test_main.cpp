// The main of every test binary: an offscreen Qt application (windows can be built and driven without a
// display) and the binary's database from the test pool, given back when the tests end.
#include <gtest/gtest.h>

#include <QApplication>

#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "ui/application_start.h"

namespace {

class DatabaseCleanup : public ::testing::Environment {
  public:
    void TearDown() override {
        zitra::testing::releaseSharedScratchServer();
        zitra::testing::releaseTestDatabase();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zitra::ui::startApplication();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DatabaseCleanup);
    return RUN_ALL_TESTS();
}
