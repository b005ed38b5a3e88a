// The smaller windows of the main program are registered under the class names the menu, the tree and the
// rate entry open; a name spelt differently on either side would leave a command disabled for good.
#include <gtest/gtest.h>

#include <QSet>

#include "shell/command_registry.h"
#include "shell/exchange_rate_form.h"
#include "shell/shell_windows.h"
#include "testing/test_context.h"

namespace {

TEST(ShellWindows, theCopyAndTheDeletedRecordsAreOpenedByTheMenuAndRegistered) {
    zitra::testing::TestContext run;
    zitra::shell::registerShellWindows(run.context.forms());
    const QStringList registered = run.context.forms().registeredClasses();
    QSet<QString> opened;
    for (const auto& command : zitra::shell::menuCommands())
        if (command.action.opensWindow())
            opened.insert(QString::fromLatin1(command.action.className));

    for (const char* window : {"Tsilinendosyalar", "Tdatacopy"}) {
        EXPECT_TRUE(opened.contains(QString::fromLatin1(window))) << "no menu item opens " << window;
        EXPECT_TRUE(registered.contains(QString::fromLatin1(window))) << window << " is not registered";
    }
    // Reached only by class name: their menu items are hidden at design, the editor comes from the rate
    // entry.
    for (const char* window : {"Tsirketf", "THAREKETONAY", "TDEGONAY", "Tcariharduzenlef"}) {
        EXPECT_FALSE(opened.contains(QString::fromLatin1(window))) << window;
        EXPECT_TRUE(registered.contains(QString::fromLatin1(window))) << window << " is not registered";
    }
    EXPECT_TRUE(registered.contains(zitra::shell::kAccountMovementEditorClass));
}

}  // namespace
