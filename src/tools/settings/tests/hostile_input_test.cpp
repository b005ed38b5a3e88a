// What a user may type into every field of the connection settings program (testing/hostile_input_walk.h),
// every message a modal box answered by Enter from within its own loop; the file it saves stays readable.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "testing/hostile_input_walk.h"
#include "testing/scripted_prompter.h"
#include "tools/settings/connection_settings_window.h"

namespace zitra::server_settings {
namespace {

TEST(SettingsHostileInput, everyFieldTakesWhatAUserTypesAndTheWindowStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("server.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\ndatabasename=zit2026\nusername=zitra\nHost_IP=10.0.0.5\nserverport=3307\n");
    file.close();
    testing::ScriptedPrompter prompter;
    prompter.showBoxesModally();
    prompter.answerUnscriptedByDefault();
    ConnectionSettingsWindow window(prompter, path);
    window.show();
    testing::HostileInputWalk walk(prompter);
    EXPECT_GT(walk.walkWindow(QStringLiteral("ConnectionSettingsWindow"), &window), 3);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[server]"));
    testing::expectFileTextsShown(path, walk.shownTexts());
}

}  // namespace
}  // namespace zitra::server_settings
