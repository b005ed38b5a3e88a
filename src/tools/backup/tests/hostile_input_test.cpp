// What a user may type into every field of the backup program (testing/hostile_input_walk.h), every message
// a modal box answered by Enter from within its own loop.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "testing/hostile_input_walk.h"
#include "testing/test_context.h"
#include "tools/backup/backup_window.h"

namespace zitra::backup {
namespace {

TEST(BackupHostileInput, everyFieldTakesWhatAUserTypesAndTheWindowStays) {
    QTemporaryDir home;
    testing::TestContext run;
    run.prompter.showBoxesModally();
    run.prompter.answerUnscriptedByDefault();
    run.clock.setNow(QDateTime(QDate(2024, 3, 4), QTime(9, 0, 0)));
    BackupWindow window(run.context, home.filePath(QStringLiteral("ayarlar.ini")));
    window.show();
    testing::HostileInputWalk walk(run.prompter);
    EXPECT_GT(walk.walkWindow(QStringLiteral("BackupWindow"), &window), 3);
    testing::expectFileTextsShown(home.filePath(QStringLiteral("ayarlar.ini")), walk.shownTexts());
}

}  // namespace
}  // namespace zitra::backup
