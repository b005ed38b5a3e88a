// The main of every test binary: an offscreen Qt application (windows can be built and driven without a
// display) and the binary's database from the test pool, given back when the tests end.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>

#include "session/guarded_application.h"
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

// A test binary that crashes says where, in the test log CTest keeps, before it ends as it would have.
void tellWhereItCrashed(int signal) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    static const char heading[] =
        "\n*** crashed; the stack (addr2line -e <binary> -f -C <offset> names a frame):\n";
    (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(signal, tellWhereItCrashed);
    zitra::session::GuardedApplication app(argc, argv);
    zitra::ui::startApplication();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DatabaseCleanup);
    return RUN_ALL_TESTS();
}
