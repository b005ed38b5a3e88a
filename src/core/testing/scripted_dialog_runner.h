#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "session/dialog_runner.h"

namespace zitra::testing {

// Stands in for modal loops in tests: each run() takes the next scripted step, which may act on the dialog as
// a user would (type, click) and gives its result. A modal window nobody scripted fails the test and is
// rejected, so a forgotten step shows instead of hanging.
class ScriptedDialogRunner : public session::DialogRunner {
  public:
    using Step = std::function<int(QDialog&)>;
    ~ScriptedDialogRunner() override;

    void expect(const QString& dialogClassName, Step step);
    // Accepts or rejects the next dialog of that class without touching it.
    void expectAccept(const QString& dialogClassName);
    void expectReject(const QString& dialogClassName);

    int run(QDialog& dialog) override;
    // Class names of the dialogs run so far.
    const std::vector<QString>& shown() const { return shown_; }

  private:
    std::vector<std::pair<QString, Step>> steps_;
    std::vector<QString> shown_;
};

}  // namespace zitra::testing
