// The main of every test binary: an offscreen Qt application (windows can be built and driven without a
// display; a program that asks for it is shown on an X server of its own, testing/x_server.h) and the
// binary's database from the test pool, given back when the tests end. A batch's program started under a
// member's name runs only that member's tests.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

#include "session/guarded_application.h"
#include "session/prompter.h"
#include "testing/batch_members.h"
#include "testing/program_home.h"
#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "testing/x_server.h"
#include "ui/application_start.h"

// Defined only in a batch's program, by the build (see testing/batch_members.h).
namespace zitra::testing {
extern const char* const kBatchMembers[] __attribute__((weak));
}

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

// Under a member's name, the run's filter (its own --gtest_filter, if any, within) keeps to the member's
// file. False when none of the program's tests is the member's: it would run nothing and pass.
bool runOnlyOwnTests(const char* programName) {
    const std::string file = zitra::testing::memberSourceFile(
        zitra::testing::kBatchMembers,
        QFileInfo(QString::fromLocal8Bit(programName)).fileName().toStdString());
    if (file.empty())
        return true;
    std::vector<zitra::testing::RegisteredTest> tests;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const ::testing::TestSuite& shown = *unit.GetTestSuite(suite);
        for (int test = 0; test < shown.total_test_count(); ++test) {
            const ::testing::TestInfo& info = *shown.GetTestInfo(test);
            tests.push_back({std::string(info.test_suite_name()) + '.' + info.name(), info.file()});
        }
    }
    if (!zitra::testing::anyTestOf(tests, file)) {
        std::fprintf(stderr,
                     "%s: none of this program's tests is declared in it (are its files named otherwise by a "
                     "path map, such as -fmacro-prefix-map?); nothing was run\n",
                     file.c_str());
        return false;
    }
    GTEST_FLAG_SET(filter, zitra::testing::ownTestsFilter(tests, file, GTEST_FLAG_GET(filter)));
    return true;
}

// Where a handler's error is told while a test has not said where: nothing of the kind is expected, so it
// fails the running test with the message the user would have been shown.
class UnexpectedHandlerErrors : public zitra::session::Prompter {
  public:
    void showMessage(zitra::session::MessageKind, const QString& text, const QString&) override {
        ADD_FAILURE() << "a handler let an error through: " << text.toStdString();
    }
    zitra::session::Answer ask(const QString& text, zitra::session::Answers, zitra::session::Answer,
                               const QString&) override {
        ADD_FAILURE() << "a handler let an error through: " << text.toStdString();
        return zitra::session::Answer::Cancel;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A program whose environment asks for an X server of its own gets it before its application connects.
    zitra::testing::startOwnDisplay();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(signal, tellWhereItCrashed);
    int result = 0;
    {
        UnexpectedHandlerErrors unexpectedErrors;  // outlives the application's last event
        zitra::session::GuardedApplication app(argc, argv);
        zitra::testing::takeOwnProgramHome();
        zitra::session::GuardedApplication::reportThrough(&unexpectedErrors);
        zitra::ui::startApplication();
        zitra::testing::setProgramPath(QString::fromLocal8Bit(argv[0]));
        ::testing::InitGoogleTest(&argc, argv);
        if (runOnlyOwnTests(argv[0])) {
            ::testing::AddGlobalTestEnvironment(new DatabaseCleanup);
            result = RUN_ALL_TESTS();
        } else {
            result = 1;
        }
    }
    // The display goes after the application that was connected to it.
    zitra::testing::endOwnDisplay();
    return result;
}
