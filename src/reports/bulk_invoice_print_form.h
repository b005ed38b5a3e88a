#pragma once

#include <QWidget>
#include <functional>

#include "report/report.h"
#include "ui/date_box.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::reports {

// "Toplu Fatura Yazdırma": prints the invoices of one kind in a date or number range, each with its total
// in words. Object names: "kind", "byDate", "byNumber", "fromDate", "toDate", "fromNumber", "toNumber",
// "Yazdir", "Cikis".
class BulkInvoicePrintForm : public QWidget {
  public:
    explicit BulkInvoicePrintForm(session::FormContext& ctx, QWidget* parent = nullptr);

    // How a graphic invoice goes to its printer without a preview; tests record it here.
    using Printer = std::function<report::Outcome(report::Report&)>;
    void setPrinter(Printer printer) { printer_ = std::move(printer); }

    void print();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showRangeFields();

    session::FormContext& ctx_;
    QComboBox* kind_;
    QRadioButton* byDate_;
    QRadioButton* byNumber_;
    ui::DateBox* fromDate_;
    ui::DateBox* toDate_;
    QLineEdit* fromNumber_;
    QLineEdit* toNumber_;
    Printer printer_ = [](report::Report& report) { return report.print(); };
};

void registerBulkInvoicePrint(session::FormRegistry& registry);

}  // namespace zitra::reports
