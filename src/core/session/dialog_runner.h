#pragma once

#include <QDialog>

namespace zitra::session {

// Runs a window modally (a preview, a designer, a payment form...). The programs run the dialog's own loop;
// tests put a scripted runner in its place, so no modal loop ever blocks them.
class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    // The dialog's result code (QDialog::Accepted / Rejected or its own).
    virtual int run(QDialog& dialog) = 0;
};

class ExecDialogRunner : public DialogRunner {
  public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

}  // namespace zitra::session
