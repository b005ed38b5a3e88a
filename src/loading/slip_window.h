#pragma once

// The loading slip's window, shared by its source files (slip_window.cpp: building, opening and the header;
// slip_window_commands.cpp: the grid keys, the member's commands, the delete's guard and the print). Other
// windows open it through the form registry (slip_form.h).

#include <vector>

#include "browse/memory_rows_model.h"
#include "documents/family/document_editor_form.h"
#include "loading/slip_member.h"
#include "report/handed_templates.h"
#include "ui/date_box.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace zitra::loading {

// "Araç Yükleme Fişi 2' li" / "3' li": the family's window over the slip's member, with the widget names of
// the slip's own screen, the range the calls look in, the buyer's balance, the account totals beside the
// summary, the pallet calls and the summary's commands, and the slip's loading plan print.
class SlipForm : public documents::DocumentEditorForm, public report::HandsTemplates {
  public:
    SlipForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
             const session::UGFatura_& request);
    // The totals grid reads the window's rows: the window hides before they go.
    ~SlipForm() override;

    // The loading plan of the slip's pallets a row, printed and designed.
    std::vector<report::TemplateHanding> handedTemplates() const override;

  protected:
    void afterClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}
    void showFooter() override {}
    // Leaving the buyer: a code of digits only, of an active account; the header of a slip no save stored
    // yet is written then, under its number or the next free one.
    void accountEnterStep() override;
    void noCardStep(int row) override;
    bool gridKey(const QKeyEvent& event) override;
    // Enter goes on to the next column; after the row's last pallet's net, to the next row's first column (a
    // new row after the last).
    void afterEnterInGrid(int row, int column) override;
    bool slipSave() override;
    void slipDeleteStep() override;
    // "Satır Sil" acts on the first row when the grid has no current one.
    void lineCommandStep(documents::EditorCommand command) override;
    // "Yazdır  F8": the slip completed and its loading plan previewed; "Fiş Dizaynı": the plan's template in
    // the designer.
    void slipPrintStep() override;
    void templateDesignStep() override;
    void memberCommandStep(documents::EditorCommand command) override;

  private:
    SlipEditor& slip() { return static_cast<SlipEditor&>(*editor_); }
    void buildOwnWidgets();
    void renameWidgets();
    // The stored slip's balance and totals as it opens.
    void showOpened();
    void showBalance(double balance);
    void showTotals(const std::vector<AccountTotal>& totals);
    void subBuyerLeft();
    // An account of the company picked for the sub-buyer, the carrier or the driver.
    void pickContact(const QString& column);
    // The code typed into the box of `column` as an active account: nothing typed (nullopt, no message), a
    // code that is no number (refused) or of no account (the user was asked to add it; No cleared it).
    std::optional<QVariantMap> typedAccount(const QString& column, const QString& nameColumn, double& code);
    // Up on a row without a pallet number deletes it; Down there is dropped; otherwise the arrows move.
    void gridArrow(bool up);
    void pickStock(const QModelIndex& at);
    void showRows(int currentRow);
    // What was typed into the header's text boxes, taken into the header as their leaving would (a command
    // run while the window was not the active one found the boxes not yet left). False when an account code
    // typed was refused.
    bool takeTypedHeader();

    std::vector<QVariantMap> totals_;
    browse::MemoryRowsModel* totalsModel_ = nullptr;
    QTableView* totalsGrid_ = nullptr;
    ui::DateBox* rangeStart_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLabel* balanceSide_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QCheckBox* bySize_ = nullptr;
};

}  // namespace zitra::loading
