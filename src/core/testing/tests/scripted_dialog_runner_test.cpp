/*
 * Checks a runner that carries out a scripted step where a dialog's modal loop would have run. The
 * step fills the dialog's fields, and what it returns becomes the dialog's result. A window
 * without a step and a step without a window both end as test failures.
 */
#include "testing/scripted_dialog_runner.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLineEdit>

#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace {

TEST(ScriptedDialogRunner, runsTheScriptedStepInPlaceOfTheModalLoop) {
    zitra::testing::TestContext run;
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("kur");
    run.dialogs.expect("QDialog", [](QDialog& d) {
        zitra::testing::typeText(zitra::testing::widget<QLineEdit>(&d, "kur"), "35,5");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(run.context.dialogs().run(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "35,5");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ScriptedDialogRunner, anUnscriptedModalWindowFailsTheTestInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(
        {
            zitra::testing::ScriptedDialogRunner runner;
            QDialog dialog;
            EXPECT_EQ(runner.run(dialog), QDialog::Rejected);
        },
        "unexpected modal window");
}

// The failure comes as the runner is destroyed, so its scope has to close inside the macro.
TEST(ScriptedDialogRunner, aScriptedDialogThatNeverOpenedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            zitra::testing::ScriptedDialogRunner runner;
            runner.expectAccept("Tonizleme");
        },
        "never opened");
}

}  // namespace
