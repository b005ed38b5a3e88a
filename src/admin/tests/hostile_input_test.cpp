// What a clerk may type into any field of the administration program, walked through every window it
// registers (testing/hostile_input_walk.h), every message or question a modal box answered by Enter from
// within its own loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "admin/admin_forms.h"
#include "testing/hostile_input_walk.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::admin::test {
namespace {

TEST(AdminHostileInput, everyFieldOfEveryWindowTakesWhatAClerkTypesAndTheWindowStays) {
    testing::TestContext run;
    run.logInAdministrator();
    run.context.setDatabase(&testing::testDatabase());
    run.prompter.showBoxesModally();
    run.prompter.answerUnscriptedByDefault();
    registerAdminForms(run.context);
    testing::HostileInputWalk walk(run.prompter);
    const testing::WalkCount walked = testing::walkEveryRegisteredWindow(
        run.context, walk,
        [&run](const QString& className) { return testing::showRegistered(run.context, className); });
    std::fprintf(stderr, "walked %d windows, %d fields\n", walked.windows, walked.fields);
    EXPECT_EQ(walked.windows, run.context.forms().registeredClasses().size());
    EXPECT_GT(walked.fields, walked.windows);
    testing::expectStoredFiguresSound(testing::testDatabase());
    testing::expectQuotedTextsStoredLiterally(testing::testDatabase());
    testing::expectStoredTextsShown(testing::testDatabase(), walk.shownTexts());
}

}  // namespace
}  // namespace zitra::admin::test
