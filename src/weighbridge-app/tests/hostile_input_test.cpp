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
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge::test {
namespace {

TEST(WeighbridgeHostileInput, everyFieldOfEveryWindowTakesWhatAClerkTypesAndTheWindowStays) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    db::Database& db = testing::testDatabase();
    db.exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, DURUMU) VALUES ('1', 120, 'ALİ VELİ', 3, "
        "'Aktif')");
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES ('1', 'M1', 'PORTAKAL', 'KG')");
    testing::TestContext run;
    run.context.setDatabase(&db);
    run.context.sirketBilgileri().SIRKOD = QStringLiteral("1");
    run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    run.prompter.showBoxesModally();
    run.prompter.answerUnscriptedByDefault();
    registerWeighbridgeForms(
        run.context, [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); },
        [](report::Report&) { return report::Outcome::success(); });
    testing::HostileInputWalk walk(run.prompter);
    const testing::WalkCount walked = testing::walkEveryRegisteredWindow(
        run.context, walk,
        [&run](const QString& className) { return openWeighbridgeForm(run.context, className); });
    std::fprintf(stderr, "walked %d windows, %d fields\n", walked.windows, walked.fields);
    EXPECT_GT(walked.windows, 5);
    EXPECT_GT(walked.fields, walked.windows);
    testing::expectStoredFiguresSound(db);
    testing::expectQuotedTextsStoredLiterally(db);
    EXPECT_EQ(db.scalar("SELECT ADI FROM stok WHERE SIRKOD = '1' AND KODU = 'M1'").toString(), "PORTAKAL");
    qunsetenv("ZITRA_HOME");
}

}  // namespace
}  // namespace zitra::weighbridge::test
