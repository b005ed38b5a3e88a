#pragma once

#include <QWidget>

#include "session/form_context.h"
#include "tools/repair/table_maintenance.h"

class QPushButton;
class QTextEdit;
class QThread;

namespace zitra::repair {

// The program's names: "DorvaBakim" for its files, its window's caption as its title.
void nameRepairProgram();

// The repair program's window: one button that checks, repairs and optimises every table of the settings'
// database on a thread of its own, and the box of the server's answers.
class RepairWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RepairWindow(session::FormContext& context, QWidget* parent = nullptr);
    ~RepairWindow() override;

    bool running() const { return worker_ != nullptr; }

  signals:
    // The run ended and its outcome was told.
    void finished();

  private:
    void start();
    void done(const MaintenanceResult& result, const QString& error);

    session::FormContext& context_;
    QPushButton* startButton_;
    QTextEdit* results_;
    QThread* worker_ = nullptr;
};

}  // namespace zitra::repair
