#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "db/one_row_save.h"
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
    void closeEvent(QCloseEvent* event) override;

  private:
    QComboBox* box(const QString& column) const;
    // A save whose commit went unanswered is looked for before anything is written again; when it stands the
    // window holds the row as that save left it, and the user is told so.
    void settleUnansweredSave();

    session::FormContext& ctx_;
    QLineEdit* name_;
    QHash<QString, QComboBox*> boxes_;
    QVariant loadedCounter_;  // the row's change counter as the window read it
    db::OneRowSave saves_;
};

}  // namespace zitra::shell
