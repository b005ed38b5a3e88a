/*
 * Steps queue in the order of the expect calls; run() uses up the front one, and the destructor
 * fails the test for those left. No event loop is started here, so a step must finish its work
 * before it returns.
 */
#include "testing/scripted_dialog_runner.h"

#include <gtest/gtest.h>

namespace zitra::testing {

ScriptedDialogRunner::~ScriptedDialogRunner() {
    for (const auto& step : steps_)
        ADD_FAILURE() << "a scripted dialog never opened: " << step.first.toStdString();
}

void ScriptedDialogRunner::expect(const QString& dialogClassName, Step step) {
    steps_.emplace_back(dialogClassName, std::move(step));
}

void ScriptedDialogRunner::expectAccept(const QString& dialogClassName) {
    expect(dialogClassName, [](QDialog&) { return int(QDialog::Accepted); });
}

void ScriptedDialogRunner::expectReject(const QString& dialogClassName) {
    expect(dialogClassName, [](QDialog&) { return int(QDialog::Rejected); });
}

int ScriptedDialogRunner::run(QDialog& dialog) {
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    shown_.push_back(className);
    // A suffix match lets "ItemDialog" fit "app::ItemDialog"; on a mismatch the step stays queued.
    if (steps_.empty() || !className.endsWith(steps_.front().first)) {
        ADD_FAILURE() << "unexpected modal window " << className.toStdString()
                      << (steps_.empty() ? std::string()
                                         : ", expected " + steps_.front().first.toStdString());
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs: a step that opens another dialog re-enters run(), which
    // must find the following step in front.
    Step step = std::move(steps_.front().second);
    steps_.erase(steps_.begin());
    dialog.show();
    const int result = step(dialog);
    dialog.hide();
    dialog.setResult(result);
    return result;
}

}  // namespace zitra::testing
