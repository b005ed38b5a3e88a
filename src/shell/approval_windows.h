#pragma once

#include <QString>
#include <QWidget>

#include "browse/browse_declaration.h"
#include "session/form_context.h"

class QLabel;
class QPushButton;
class QTableView;

namespace zitra::browse {
class RowsModel;
}

namespace zitra::shell {

inline const QString kMovementApprovalClass = QStringLiteral("THAREKETONAY");
inline const QString kChangeApprovalClass = QStringLiteral("TDEGONAY");
// The weighbridge intake editor that approves a slip.
inline const QString kWeighbridgeSlipEditorClass = QStringLiteral("Taraccikisfisi");

// Account movements and weighbridge intake slips waiting for approval, each on its own tab.
class MovementApprovalWindow : public QWidget {
  public:
    explicit MovementApprovalWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    ~MovementApprovalWindow() override;

    void approveMovement();
    void approveSlip();
    void reloadMovements();
    // Called by the intake editor once it approved or cancelled the slip it was opened for while the
    // login state's MovementApprovalRefresh was set: reload, stand on the last slip, clear the flag.
    void refreshWeighbridgeSlips();

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void reloadSlips();

    session::FormContext& ctx_;
    browse::BrowseDeclaration movementColumns_;
    browse::BrowseDeclaration slipColumns_;
    browse::RowsModel* movements_;
    browse::RowsModel* slips_;
    QTableView* movementGrid_;
    QTableView* slipGrid_;
    QLabel* movementCount_;
    QPushButton* slipButton_;
};

// Saved stock documents whose change was requested; "Onayla" allows the change.
class ChangeApprovalWindow : public QWidget {
  public:
    explicit ChangeApprovalWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    ~ChangeApprovalWindow() override;

    void approve();
    void reload();
    void showSums();

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    session::FormContext& ctx_;
    browse::BrowseDeclaration columns_;
    browse::RowsModel* requests_;
    QTableView* grid_;
    QLabel* amountSum_;
    QLabel* currencySum_;
};

}  // namespace zitra::shell
