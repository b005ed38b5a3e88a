#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <any>
#include <optional>

#include "receipt_slip/receipt_profile.h"
#include "receipt_slip/slip_window.h"
#include "report/handed_templates.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "ui/date_box.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zitra::receipt_slip {

// The window of the receipt-slip family (cash receipts and vouchers, the bank opening slip): header fields, a
// line grid of accounts and amounts, totals, and the save, deletions, printing and close check of the
// receipt-slip services. A member is a SlipWindow declaration.
class ReceiptSlipForm : public QWidget, public report::HandsTemplates {
  public:
    // `request` is a DocumentOpenRequest or a PaymentHandOff.
    ReceiptSlipForm(session::FormContext& ctx, SlipWindow window, const session::SlipRequest& request,
                    QWidget* parent = nullptr);
    ~ReceiptSlipForm() override;

    const Receipt& receipt() const { return receipt_; }
    QTableWidget* grid() const { return grid_; }
    QWidget* preview() const { return preview_; }

    void save();
    // Saves without closing; false when the save was refused or failed.
    bool saveNow();
    void deleteCurrentLine();
    void deleteWholeReceipt();
    void print();
    void design();
    void exportLines();
    // The papers' own forms and their design (SlipWindow::paperPrint).
    void printPapers();
    void designPapers();
    void runSalaries();
    void pickVoucher();
    // The member's template and, for one printing papers, the papers' own and the slip's design; each with
    // what the print and the design hand it. None for a member printed by its own layout.
    std::vector<report::TemplateHanding> handedTemplates() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building, opening and the header (receipt_slip_form.cpp).
    void build();
    void fillCombos();
    void openNew(const session::DocumentOpenRequest& request);
    void openExisting(const session::DocumentOpenRequest& request);
    void handOff(const session::PaymentHandOff& handed);
    void applyViewOnly();
    void showHeader();
    QVariantMap headerFromScreen() const;
    void currencyChosen();
    void rateTyped();
    void recomputeTotals();
    // "Döviz Tutarı": the amount followed by the slip's currency, as typed lines and a stored slip show it.
    void showCurrencyTotal(double amount);
    SlipActor actor() const;
    const ReceiptProfile& profile() const { return *window_.profile; }
    db::Database& db() const;
    // The line grid (receipt_slip_lines.cpp).
    void showLines();
    void showLine(int row);
    void cellEdited(int row, int column);
    // The typed text of a cell taken into its line once the cell's editor is closed; false when refused.
    bool takeCell(int row, int column, const QString& text);
    // The account a line's code names taken into it; false when refused (the code's cell has the focus).
    bool accountEntered(int row);
    // "Seçili Cari Bakiyesi": the balance of the current line's account; nothing clears it.
    void showBalance(std::optional<double> balance);
    void pickAccount(int row);
    void pickStock(int row);
    void focusCell(int row, const QString& field);
    // A text cell takes no more than its column of the line table holds.
    void limitCellTexts();
    // The keyboard (receipt_slip_keys.cpp).
    void chainHeader();
    void goTo(const QString& field);
    void chosenLeadsOn(QComboBox* field, const QString& missing, QWidget* next);
    void representativeEntered();
    void cashBoxEntered();
    void currencyEntered();
    bool workplaces() const { return window_.workplaceFields.enabled; }
    void checkNumber();
    bool gridEntered();
    bool headerIncomplete();
    bool upOrDown(int row, bool up);
    void arrowAfterEdit(bool up);
    bool tabInGrid(int row, int column);
    void enterInGrid();
    void nextLine();
    // The close (receipt_slip_commands.cpp).
    bool anyChanged() const;
    // Reads back the mark of the window's save whose commit went unanswered, before its next save or close
    // does anything (settleAndTell). If the save landed, the window holds the receipt as stored and shows its
    // number. Nothing when the read failed (the user was told).
    std::optional<Unanswered> settleUnanswered();
    void finishClose();
    // A stored receipt emptied of every stored line by "Satır Sil" goes with its header as the window closes.
    void dropEmptiedReceipt();
    // The two-sided members' and the vouchers' pieces (receipt_slip_sides.cpp).
    const QStringList& columns() const;
    const QStringList& captions() const;
    bool twoSided() const { return profile().sides.enabled; }
    bool cashBoxOfLine(int row);
    bool bankOfLine(int row);
    void pickSide(int row);
    // F11 on a cash box or bank account line: the chosen code is taken into the line by `takeLine`.
    void pickLineAccount(int row, const QString& pickList, bool (ReceiptSlipForm::*takeLine)(int));
    // The bank account beside a line's current account (receipt_slip_banks.cpp).
    void pickLineBank(int row, const QString& field);
    bool lineBankEntered(int row);
    void emptyAccountEntered(int row);
    void pickIntoColumn(int row, const ColumnPicker& picker);
    void startVoucher();
    void showVoucher(Receipt loaded);
    void voucherNumberEntered();
    void voucherReceiptNumberEntered();
    void voucherReceiptNumberLeft();
    bool voucherClose();
    void printBuiltIn();
    // The header, lines and total in words the templates read.
    QVariantMap printedHeader() const;
    std::vector<QVariantMap> printedLines() const;
    QVariantMap slipInWords() const;
    QVariantMap printedHeadings() const;
    // The one-row record the member's templates also get (the total in words, the heading values): its name
    // and values; no name when none.
    std::pair<QString, QVariantMap> extraRecord() const;
    bool lineLocked(int row);
    // Lines of chart accounts and amounts by side (receipt_slip_chart.cpp).
    const QString& codeColumn() const;
    const QString& nameColumn() const;
    bool namesAccount(const QVariantMap& line) const;
    bool hasAmount(const QVariantMap& line) const;
    bool chartAccountEntered(int row);
    void confirmAccount(const QVariantMap& line);
    bool confirmedAccount(const QVariantMap& line) const;
    void pickChartAccount(int row);
    bool sideAmountTyped(int row, const QString& field);
    void sideAmountsAtRate();
    QString userName(const QString& code);
    void showSideTotals();

    session::FormContext& ctx_;
    SlipWindow window_;
    Receipt receipt_;
    session::DocumentOpenRequest request_;  // what the window was opened on
    bool reserved_ = false;                 // this window stored the header when it opened
    bool tookOffStoredLines_ = false;       // "Satır Sil" took a stored line off the receipt at once
    int owner_ = 0;                         // the window's token among the program's held headers
    bool opened_ = false;                   // a receipt is on screen (not "Fiş Kaydı Bulunamadı !")
    bool fromStatement_ = false;
    bool closing_ = false;
    bool filling_ = false;
    bool pickingLine_ = false;  // a line's code is being taken from its pick list (F11)
    double rate_ = 1;

    QLineEdit* fisno_ = nullptr;
    QLineEdit* number_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QComboBox* representative_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* rate_edit_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* documentNo_ = nullptr;  // "Belge No" of the members with workplaces (WorkplaceFields)
    QComboBox* kind_ = nullptr;
    QComboBox* tradeGroup_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* currencyTotal_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLineEdit* debitTotal_ = nullptr;  // "Borç Toplamı" of two-sided lines
    QLineEdit* debitCurrencyTotal_ = nullptr;
    QLineEdit* difference_ = nullptr;  // "Fark(+/-)" of amounts by side
    QHash<QString, QString> userNames_;
    QSet<QString> confirmed_;  // chart accounts confirmed in this window: code and name
    QList<QPushButton*> actions_;
    QList<QAction*> keyedActions_;         // the menu's commands and their keys, "Çıkış" aside
    std::optional<QVariantMap> lastCard_;  // the account card read last
    QPointer<QWidget> preview_;
};

}  // namespace zitra::receipt_slip
