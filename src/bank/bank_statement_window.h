#pragma once

#include <QWidget>

#include "session/form_context.h"

class QTableView;
class QTabWidget;

namespace zitra::browse {
class GridSummary;
class RowsModel;
struct BrowseDeclaration;
}  // namespace zitra::browse

namespace zitra::report_form {
class ReportForm;
}

namespace zitra::bank {

// "Banka Hesap Ekstresi": the statement on the report frame in the tab "Ekstre", whose rows open the document
// behind them on Enter or a double-click, and the account's cheques in clearing in "Müşteri Çekleri".
class BankStatementWindow : public QWidget {
  public:
    explicit BankStatementWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    ~BankStatementWindow() override;

    report_form::ReportForm* statement() const { return statement_; }
    QTableView* cheques() const { return cheques_; }
    // Opens the document behind the statement's current row, when its editor is in this program.
    void drillDown();
    void listCheques();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    session::FormContext& ctx_;
    std::unique_ptr<browse::BrowseDeclaration> chequeColumns_;
    QTabWidget* tabs_ = nullptr;
    report_form::ReportForm* statement_ = nullptr;
    QTableView* cheques_ = nullptr;
    browse::RowsModel* chequeModel_ = nullptr;
    browse::GridSummary* chequeFooter_ = nullptr;
};

}  // namespace zitra::bank
