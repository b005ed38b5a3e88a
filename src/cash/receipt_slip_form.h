#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <any>

#include "receipt_slip/receipt_profile.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "session/sirket_bilgileri.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zitra::cash {

// What a line's code names: a current account, a cash box or a bank account.
enum class LineSource { Account, CashBox, BankAccount };

// What one receipt window adds to its receipt's declaration: its class, caption, kind choice, list and how it
// finds the rate of a foreign currency.
struct SlipWindow {
    const receipt_slip::ReceiptProfile* profile = nullptr;
    QString className;
    QString caption;
    QStringList kindItems;  // "Türü"
    double session::TSirketBilgileri::*refreshFlag = nullptr;
    QString listClass;          // the list refreshed on close
    bool rateFromTable = true;  // collection: the day's stored rate; payment: typed
    bool salaryRun = false;     // "Toplu Maaş Ödemesi"
    // Deletion asks before it tests the rights (payment) rather than after (collection).
    bool askBeforeRights = false;
    // Where Enter leads in the header past "Döviz Kuru": runs of field object names, "DBGrid1" being the
    // grid's first column; and where Enter in the cash box goes when the currency cannot be chosen.
    QList<QStringList> enterRuns;
    QString cashBoxSkipsTo;
    LineSource lineSource = LineSource::Account;
    // The grid's fields and captions; empty: the receipts' own (slipColumns()).
    QStringList columns;
    QStringList captions;
    // Header fields (object names) this member has not.
    QStringList hiddenFields;
    // A voucher: its numbers are typed or proposed in the window and a typed existing number opens that
    // voucher; a save or a deletion starts the next one in the same window; closing asks "Tfrmdialog".
    bool voucher = false;
    QString voucherPickList;       // "Fiş Listesi": the pick list of the member's vouchers
    bool builtInPrint = false;     // printed by the window's own text layout; no design command
    bool datedByWorkDate = false;  // a new slip takes the login's work date, not today's
};

// The grid receipt of the cash receipts: header fields, a line grid of accounts and amounts, totals, and the
// save, deletions, printing and close check of the receipt-slip services.
class ReceiptSlipForm : public QWidget {
  public:
    // `request` is a DocumentOpenRequest or a PaymentHandOff.
    ReceiptSlipForm(session::FormContext& ctx, SlipWindow window, const std::any& request,
                    QWidget* parent = nullptr);
    ~ReceiptSlipForm() override;

    const receipt_slip::Receipt& receipt() const { return receipt_; }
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
    void runSalaries();
    void pickVoucher();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void chainHeader();
    void goTo(const QString& field);
    void representativeEntered();
    void cashBoxEntered();
    void currencyEntered();
    void checkNumber();
    bool gridEntered();
    bool upOrDown(int row, bool up);
    bool tabInGrid(int row, int column);
    void fillCombos();
    void openNew(const session::DocumentOpenRequest& request);
    void openExisting(const session::DocumentOpenRequest& request);
    void handOff(const session::PaymentHandOff& handed);
    void applyViewOnly();
    void showHeader();
    void showLines();
    void showLine(int row);
    QVariantMap headerFromScreen() const;
    void cellEdited(int row, int column);
    void accountEntered(int row);
    void pickAccount(int row);
    void pickStock(int row);
    void enterInGrid();
    void nextLine();
    void currencyChosen();
    void rateTyped();
    void recomputeTotals();
    void focusCell(int row, const QString& field);
    receipt_slip::SlipActor actor() const;
    const receipt_slip::ReceiptProfile& profile() const { return *window_.profile; }
    db::Database& db() const;
    bool anyChanged() const;
    void finishClose();
    const QStringList& columns() const;
    const QStringList& captions() const;
    bool twoSided() const { return profile().sides.enabled; }
    // The two-sided members' pieces (receipt_slip_sides.cpp).
    void cashBoxOfLine(int row);
    void bankOfLine(int row);
    void pickSide(int row);
    // F11 on a cash box or bank account line: the chosen code is taken into the line by `takeLine`.
    void pickLineAccount(int row, const QString& pickList, void (ReceiptSlipForm::*takeLine)(int));
    void startVoucher();
    void showVoucher(receipt_slip::Receipt loaded);
    void voucherNumberEntered();
    void voucherReceiptNumberEntered();
    void voucherReceiptNumberLeft();
    bool voucherClose();
    void printTransfer();
    QString userName(const QString& code);
    void showSideTotals();

    session::FormContext& ctx_;
    SlipWindow window_;
    receipt_slip::Receipt receipt_;
    bool reserved_ = false;  // this window stored the header when it opened
    bool opened_ = false;    // a receipt is on screen (not "Fiş Kaydı Bulunamadı !")
    bool fromStatement_ = false;
    bool closing_ = false;
    bool filling_ = false;
    double rate_ = 1;

    QLineEdit* fisno_ = nullptr;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QComboBox* representative_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* rate_edit_ = nullptr;
    QLineEdit* description_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* tradeGroup_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* currencyTotal_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLineEdit* debitTotal_ = nullptr;  // "Borç Toplamı" of two-sided lines
    QLineEdit* debitCurrencyTotal_ = nullptr;
    QHash<QString, QString> userNames_;
    QList<QPushButton*> actions_;
    QPointer<QWidget> preview_;
};

// The grid's columns, in order.
const QStringList& slipColumns();
const QStringList& slipCaptions();

}  // namespace zitra::cash
