#pragma once

#include <QMainWindow>

#include "session/form_context.h"

class QLabel;

namespace zitra::admin {

// "Yönetim": the administration program's main window with its four commands (`Tkontrol`).
class AdminWindow : public QMainWindow {
  public:
    explicit AdminWindow(session::FormContext& context, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void showClock();
    void askToExit();

    session::FormContext& context_;
    QLabel* clock_ = nullptr;
};

}  // namespace zitra::admin
