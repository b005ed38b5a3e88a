// What a clerk may type into any field of the weighbridge program, walked through every window it registers
// (testing/hostile_input_walk.h), the indicator on a line in memory, every message or question a modal box
// answered by Enter from within its own loop.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>

#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "testing/hostile_input_walk.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "weighbridge-app/tests/walk_run.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge::test {
namespace {

TEST(WeighbridgeHostileInput, everyFieldOfEveryWindowTakesWhatAClerkTypesAndTheWindowStays) {
    WalkRun gate;
    testing::TestContext& run = gate.run;
    db::Database& db = testing::testDatabase();
    testing::HostileInputWalk walk(run.prompter);
    walk.setSeedCodes({QStringLiteral("120"), QStringLiteral("M1")});
    const testing::WalkCount walked = testing::walkEveryRegisteredWindow(
        run.context, walk,
        [&run](const QString& className) { return openWeighbridgeForm(run.context, className); });
    std::fprintf(stderr, "walked %d windows, %d fields, %d grids (%d given their first line)\n",
                 walked.windows, walked.fields, walk.gridsWalked(), walk.linesGiven());
    EXPECT_GT(walked.windows, 5);
    EXPECT_GT(walked.fields, walked.windows);
    testing::expectStoredFiguresSound(db);
    testing::expectQuotedTextsStoredLiterally(db);
    testing::expectStoredTextsShown(db, walk.shownTexts());
    EXPECT_EQ(db.scalar("SELECT ADI FROM stok WHERE SIRKOD = '1' AND KODU = 'M1'").toString(), "PORTAKAL");
}

}  // namespace
}  // namespace zitra::weighbridge::test
