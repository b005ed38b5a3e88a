#pragma once

#include <QString>
#include <QWidget>

#include "browse/browse_declaration.h"
#include "session/form_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace zitra::browse {
class RowsModel;
}

namespace zitra::shell {

// Finds single account movements and deletes them one by one, outside the documents that wrote them. Reached
// with F11 from the rate entry's date field (its class name is kAccountMovementEditorClass).
class MovementEditorWindow : public QWidget {
  public:
    explicit MovementEditorWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    ~MovementEditorWindow() override;

    void searchDocument();
    void searchAccount();
    void searchAccounts();
    // "Kayıt sil": the current row of the first tab's list.
    void deleteCurrent();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pickAccount(QLineEdit* into);

    session::FormContext& ctx_;
    browse::BrowseDeclaration documentColumns_;
    browse::BrowseDeclaration accountColumns_;
    browse::BrowseDeclaration accountListColumns_;
    QLineEdit* account1_;
    QLineEdit* documentNumber_;
    QLineEdit* account2_;
    QComboBox* searchKind_;
    QLineEdit* searchText_;
    browse::RowsModel* documentRows_;
    browse::RowsModel* accountRows_;
    browse::RowsModel* accounts_;
    QTableView* documentGrid_;
    QLabel* accountCount_;
};

}  // namespace zitra::shell
