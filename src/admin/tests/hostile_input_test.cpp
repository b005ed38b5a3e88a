// What a clerk may type into any field of the administration program, walked through every window it
// registers (testing/hostile_input_walk.h), every message or question a modal box answered by Enter from
// within its own loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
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
    testing::HostileInputWalk walk([&run] {
        const QStringList shown = run.prompter.messageTexts();
        run.prompter.clearRecorded();
        return shown;
    });
    int windows = 0;
    int fields = 0;
    const QStringList classes = run.context.forms().registeredClasses();
    for (const QString& className : classes) {
        QPointer<QWidget> window = testing::showRegistered(run.context, className);
        if (!window) {
            ADD_FAILURE() << className.toStdString() << " showed no window";
            continue;
        }
        fields += walk.walkWindow(className, window);
        ++windows;
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window.data();
        }
        QApplication::processEvents();
    }
    std::fprintf(stderr, "walked %d windows, %d fields\n", windows, fields);
    EXPECT_EQ(windows, classes.size());
    EXPECT_GT(fields, windows);
    testing::expectStoredFiguresSound(testing::testDatabase());
}

}  // namespace
}  // namespace zitra::admin::test
