#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include "session/form_context.h"

class QComboBox;
class QLineEdit;

namespace zitra::shell {

inline const QString kCompanyParametersClass = QStringLiteral("Tsirketf");

// The parameters of the company the user is logged into. "Tamam" (F2) writes them and then hands the
// company settings to the login state, so they act at once; "Çıkış " drops what was changed.
class CompanyParametersForm : public QWidget {
  public:
    explicit CompanyParametersForm(session::FormContext& ctx, QWidget* parent = nullptr);

    bool save();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QComboBox* box(const QString& column) const;

    session::FormContext& ctx_;
    QLineEdit* name_;
    QHash<QString, QComboBox*> boxes_;
};

}  // namespace zitra::shell
