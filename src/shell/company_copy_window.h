#pragma once

#include <QString>
#include <QWidget>

#include "session/form_context.h"

class QButtonGroup;
class QLineEdit;
class QProgressBar;

namespace zitra::shell {

inline const QString kCompanyCopyClass = QStringLiteral("Tdatacopy");

// Copies one kind of master data of one company into another company that has none of it yet.
class CompanyCopyWindow : public QWidget {
  public:
    explicit CompanyCopyWindow(session::FormContext& ctx, QWidget* parent = nullptr);

    void start();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    session::FormContext& ctx_;
    QLineEdit* source_;
    QLineEdit* target_;
    QButtonGroup* options_;
    QProgressBar* progress_;
};

}  // namespace zitra::shell
