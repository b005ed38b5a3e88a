#pragma once

// The loading slip window's class, shared by its source files (slip_form.cpp: building, opening and the
// header; slip_form_commands.cpp: the calls, the summary, the grid keys and the commands;
// slip_form_member.cpp: the slip handed to the family member that stores it). Not for other windows: they
// open it through the form registry.

#include <QHash>
#include <memory>
#include <vector>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "documents/family/document_commands.h"
#include "loading/loading_window.h"
#include "loading/slip_document.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_member.h"
#include "loading/slip_print.h"
#include "loading/slip_store.h"
#include "session/form_context.h"
#include "session/open_requests.h"

class QCheckBox;
class QCloseEvent;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace zitra::loading::slip_form {

using session::UGFatura_;

class LoadingSlipForm : public LoadingWindow {
  public:
    LoadingSlipForm(session::FormContext& ctx, const SlipDesign& design, const session::UGFatura_& request);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The slip as shown into the member's editor, which stores it: the header's columns, the rows (a stored
    // row no longer shown goes with the save) and the summary. And back, as the editor holds it.
    void toEditor();
    void fromEditor();
    documents::CommandServices services();
    void build();
    void open(const session::UGFatura_& request);
    void startNew();
    void showSlip();
    void showBalance(double balance);
    void showTotals(const std::vector<AccountTotal>& totals);
    // The header as the boxes show it.
    void readHeader();
    PalletSelection selection(const QString& batch) const;
    SlipRow newRow();
    SlipRow newSummaryRow();

    void buyerLeft();
    void subBuyerLeft();
    void pickAccount(const char* box);
    void callPallets(bool mobile);
    void buildSummary();
    void rebuildFromRows();
    void complete();
    void summaryEdited(const QModelIndex& index);
    void enterInGrid();
    void codeTyped(const QModelIndex& index);
    // Up on a row without a pallet number deletes it; Down there is dropped; otherwise the arrows move.
    void gridArrow(bool up);
    void pickStock();

    void save();
    void remove();
    void deleteRow();
    void revert();
    void refreshList();
    // "Yazdır  F8": the slip completed and its loading plan previewed; "Fiş Dizaynı": the plan's template in
    // the designer.
    void print();
    void designTemplate();
    SlipPrint printData();

    const SlipDesign& design_;
    std::unique_ptr<SlipEditor> editor_;
    SlipDocument slip_;
    std::vector<SlipRow> loadedRows_;
    double lineCounter_ = 0;
    std::vector<QVariantMap> totals_;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QDateEdit* rangeStart_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLabel* balanceSide_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QCheckBox* bySize_ = nullptr;
    browse::MemoryRowsModel* rowsModel_ = nullptr;
    browse::MemoryRowsModel* summaryModel_ = nullptr;
    browse::MemoryRowsModel* totalsModel_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableView* summaryGrid_ = nullptr;
    QTableView* totalsGrid_ = nullptr;
    bool closing_ = false;
    bool pricing_ = false;
    bool lookingUp_ = false;
};

inline const QString kAttention = QStringLiteral("Dikkat");

}  // namespace zitra::loading::slip_form
