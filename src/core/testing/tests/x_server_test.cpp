#include "testing/x_server.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "testing/x_input.h"

namespace zitra::testing {
namespace {

// Whether a client reaches the display and finds the test extension there.
bool answers(const QString& display) {
    const QByteArray before = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.toLatin1());
    const bool open = XInput().isOpen();
    qputenv("DISPLAY", before);
    return open;
}

// Two test programs starting at once each get a display of their own, which answers as soon as the start
// returns, and each server is gone once its object is.
TEST(XServer, twoServersStartedAtOnceTakeDisplaysOfTheirOwnThatAnswerAndEndWithThem) {
    QString firstDisplay;
    {
        XServer first(XServer::WindowManager::None);
        if (!first.running())
            GTEST_SKIP() << first.failure().toStdString();
        XServer second(XServer::WindowManager::None);
        ASSERT_TRUE(second.running()) << second.failure().toStdString();
        EXPECT_NE(first.display(), second.display());
        EXPECT_TRUE(answers(first.display()));
        EXPECT_TRUE(answers(second.display()));
        firstDisplay = first.display();
    }
    EXPECT_FALSE(answers(firstDisplay)) << "the server ended with its object";
}

TEST(XServer, aServerWithTheWindowManagerStartsOnceTheManagerRuns) {
    XServer server(XServer::WindowManager::Openbox);
    if (!server.running())
        GTEST_SKIP() << server.failure().toStdString();
    EXPECT_EQ(server.windowManager(), XServer::WindowManager::Openbox);
    EXPECT_TRUE(answers(server.display()));
}

}  // namespace
}  // namespace zitra::testing
