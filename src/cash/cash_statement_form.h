#pragma once

#include <QWidget>

#include "report/dataset.h"
#include "report/handed_templates.h"
#include "session/form_context.h"
#include "ui/date_box.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace zitra::browse {
class RowsModel;
struct BrowseDeclaration;
}  // namespace zitra::browse

namespace zitra::cash {

// "Kasa Hesap Ekstresi": the date range and cash box, the statement grid, "Listele" (F3), "Yazdır" (F4),
// "Excele Aktar " (F5), "Form Dizayn" and "Çıkış". The statement itself is buildCashStatement's.
class CashStatementForm : public QWidget, public report::HandsTemplates {
  public:
    explicit CashStatementForm(session::FormContext& ctx, QWidget* parent = nullptr);
    ~CashStatementForm() override;

    void list();
    void print();
    void design();
    void exportToSpreadsheet();
    const std::vector<QVariantMap>& rows() const;
    // The statement's template over the datasets its print and its design hand.
    std::vector<report::TemplateHanding> handedTemplates() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void lookUpCode();
    void pickCashBox();
    report::DataSources datasets() const;
    std::vector<QVariantMap> currentVariables() const;

    session::FormContext& ctx_;
    std::unique_ptr<browse::BrowseDeclaration> columns_;
    ui::DateBox* from_;
    ui::DateBox* to_;
    QLineEdit* code_;
    QLineEdit* name_;
    QRadioButton* screen_;
    QTableView* grid_;
    browse::RowsModel* model_;
    QPushButton* listButton_;
    std::vector<QVariantMap> variables_;  // RxRaporDegiskenleri: one row per accepted listing
};

}  // namespace zitra::cash
