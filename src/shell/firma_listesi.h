#pragma once

#include <QDialog>

class QAbstractItemModel;
class QLineEdit;
class QTableView;

namespace zitra::shell {

// `firma_listesi`: picks a company from the data module's company list (`SIRKETT`). Typing in the name field
// moves to the first company whose name begins with the text (case-sensitive); Enter or a double-click in
// the grid accepts, Esc cancels.
class Tfirma_listesi : public QDialog {
  public:
    explicit Tfirma_listesi(QAbstractItemModel* companies, QWidget* parent = nullptr);

    // SIRKOD of the company the grid stands on; empty when it stands on none.
    QString currentCompany() const;
    QTableView* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void findName(const QString& text);
    int column(const char* name) const;

    QAbstractItemModel* companies_;
    QTableView* grid_;
    QLineEdit* name_;
};

}  // namespace zitra::shell
