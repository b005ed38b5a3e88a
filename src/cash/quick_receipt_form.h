#pragma once

#include <QWidget>
#include <any>
#include <optional>

#include "receipt_slip/receipt_profile.h"
#include "report/handed_templates.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "ui/date_box.h"

class QComboBox;
class QLineEdit;

namespace zitra::cash {

// A quick entry's declaration: its receipt, class and caption.
struct QuickWindow {
    const receipt_slip::ReceiptProfile* profile = nullptr;
    QString className;
    QString caption;
};

QuickWindow quickCollectionWindow();  // "Hızlı Tahsilat  Girişi"
QuickWindow quickPaymentWindow();     // "Hızlı Tediye  Girişi"

// One account, description and amount in single fields, saved through the receipt-slip services; the line is
// held in memory until "Kaydet", and the next receipt starts at once after each save or deletion.
class QuickReceiptForm : public QWidget, public report::HandsTemplates {
  public:
    QuickReceiptForm(session::FormContext& ctx, QuickWindow window, const session::SlipRequest& request,
                     QWidget* parent = nullptr);
    ~QuickReceiptForm() override;

    const receipt_slip::Receipt& receipt() const { return receipt_; }
    void save();
    void deleteReceipt();
    void print();
    // The receipt's template, with what its print and design hand it.
    std::vector<report::TemplateHanding> handedTemplates() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startNext();
    void showReceipt();
    void loadByFisno();
    void loadByNumber();
    void take(receipt_slip::Receipt loaded);
    void releaseOwn();
    // Looks for the save whose commit went unanswered, if any: true when found stored (the window then holds
    // the stored receipt and has said so), false when there was none or it is not stored, nothing when the
    // database could not be read (told).
    std::optional<bool> settleUnansweredSave();
    // Whether the fields show anything else than the receipt the window holds (they go into it).
    bool fieldsDifferFromReceipt();
    void accountLeft();
    void pickAccount();
    QVariantMap& line();
    void lineFromFields();
    receipt_slip::SlipActor actor() const;
    db::Database& db() const;
    const receipt_slip::ReceiptProfile& profile() const { return *window_.profile; }

    session::FormContext& ctx_;
    QuickWindow window_;
    receipt_slip::Receipt receipt_;
    double reservedFisno_ = 0;  // the header this window stored for its new receipt; 0: none
    int owner_ = 0;             // the window's token among the program's held headers
    bool closing_ = false;

    QLineEdit* fisno_ = nullptr;
    QLineEdit* number_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* balance_ = nullptr;
};

}  // namespace zitra::cash
