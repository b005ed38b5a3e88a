// What a clerk may type into any field of the main program, walked through every window it registers, every
// message or question a modal box answered by Enter from within its own loop (testing/hostile_input_walk.h).
// Each window stays open, no message is the server's or the driver's own, what the saves wrote holds figures
// a column keeps, and the seed's cards are still there.
//
// The walk is long, so the registry is cut into shards that CTest runs side by side: ZITRA_WALK_SHARD=i/n
// walks every n-th class from the i-th.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

#include "testing/hostile_input_walk.h"
#include "testing/test_database.h"
#include "testing/walk_shard.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

QStringList shardOf(const QStringList& classes) {
    // One class alone, to look at what the walk found in it.
    if (const QString only = qEnvironmentVariable("ZITRA_WALK_CLASS"); !only.isEmpty())
        return {only};
    return testing::walkShard().of(classes);
}

TEST(HostileInputTest, everyFieldOfEveryWindowTakesWhatAClerkTypesAndTheWindowStays) {
    testing::writeSeedCards();
    MainProgramRun run(MainProgramRun::Boxes::Modal);
    run.clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    testing::HostileInputWalk walk([&run] {
        const QStringList shown = run.messages();
        run.clearMessages();
        return shown;
    });
    walk.setSeedCodes(testing::seedCardCodes());
    const QStringList classes = shardOf(run.classes());
    int windows = 0;
    int fields = 0;
    for (const QString& className : classes) {
        run.clearMessages();
        try {
            run.show(className);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << className.toStdString() << " did not open: " << failure.what();
            run.closeShown();
            continue;
        }
        QElapsedTimer took;
        took.start();
        if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
            fprintf(stderr, "walking %s\n", qPrintable(className));
        for (QWidget* window : run.shownWindows()) {
            fields += walk.walkWindow(className, window);
            ++windows;
        }
        if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
            fprintf(stderr, "walked %s in %lld ms\n", qPrintable(className), took.elapsed());
        run.closeShown();
    }
    std::fprintf(
        stderr, "walked %d windows of %lld classes, %d fields, %d grids (%d given their first line)\n",
        windows, static_cast<long long>(classes.size()), fields, walk.gridsWalked(), walk.linesGiven());
    // The walk is worth something only where it reaches the windows and their fields.
    EXPECT_GT(windows, classes.size() / 3);
    EXPECT_GT(fields, windows);
    testing::expectStoredFiguresSound(testing::testDatabase());
    testing::expectQuotedTextsStoredLiterally(testing::testDatabase());
    testing::expectStoredTextsShown(testing::testDatabase(), walk.shownTexts());
    EXPECT_EQ(testing::testDatabase()
                  .scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = '1'"),
                          {QString::fromUtf8(testing::kCompany)})
                  .toString(),
              QStringLiteral("PORTAKAL"))
        << "the seed's stock card is gone";
}

}  // namespace
}  // namespace zitra::app::test
