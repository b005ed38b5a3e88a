// What a clerk may type into any field of the weighing and label station, walked through every window it
// registers (testing/hostile_input_walk.h), the scale on a line in memory and the labels recorded, every
// message or question a modal box answered by Enter from within its own loop.
#include <gtest/gtest.h>

#include <cstdio>

#include "testing/hostile_input_walk.h"
#include "weighing-station/station_forms.h"
#include "weighing-station/tests/station_fixture.h"

namespace zitra::station::test {
namespace {

class StationHostileInput : public StationFixture {};

TEST_F(StationHostileInput, everyFieldOfEveryWindowTakesWhatAClerkTypesAndTheWindowStays) {
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALİ VELİ')", {kCompany});
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'M1', 'PORTAKAL', 'KG')", {kCompany});
    run.prompter.showBoxesModally();
    run.prompter.answerUnscriptedByDefault();
    registerStationForms(run.context);
    testing::HostileInputWalk walk(run.prompter);
    walk.setSeedCodes({QStringLiteral("M1"), QStringLiteral("120")});
    const testing::WalkCount walked = testing::walkEveryRegisteredWindow(
        run.context, walk,
        [this](const QString& className) { return openStationForm(run.context, className); });
    std::fprintf(stderr, "walked %d windows, %d fields, %d grids (%d given their first line)\n",
                 walked.windows, walked.fields, walk.gridsWalked(), walk.linesGiven());
    EXPECT_GT(walked.windows, 5);
    EXPECT_GT(walked.fields, walked.windows);
    testing::expectStoredFiguresSound(db());
    testing::expectQuotedTextsStoredLiterally(db());
    testing::expectStoredTextsShown(db(), walk.shownTexts());
    EXPECT_EQ(db().scalar("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {kCompany}).toString(),
              "PORTAKAL");
}

}  // namespace
}  // namespace zitra::station::test
