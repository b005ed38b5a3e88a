#pragma once

#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"

namespace zitra::documents {

// What the till knows of its own set-up: the desk's default customer (0: the walk-in customer 1) and whether
// a cash sale must be paid in full before it is saved (the company's "EVET").
struct TillSetup {
    double cashAccount = 0;
    bool tenderedCheck = false;
};

// The touch-screen slip's own steps over the keyboard slip's: the pricing mode ("Fiş": the card's price as it
// stands, no VAT on the line; "Fatura": the price net of the card's VAT, which the line then carries), the
// desk's default customer, the quick-sale keys, the payment split into cash, card and change, and "Vazgeç"
// emptying the lines.
class TouchRetailEditor : public RetailSlipEditor {
  public:
    TouchRetailEditor(db::Database& db, EditorLogin login);

    void setTill(TillSetup till) { till_ = till; }
    const TillSetup& till() const { return till_; }
    // The customer a new slip starts with.
    double defaultCustomer() const override {
        return till_.cashAccount != 0 ? till_.cashAccount : kCashCustomer;
    }
    bool isCashAccount(double code) const { return code == kCashCustomer || code == till_.cashAccount; }

    // Lines entered from now on are priced in the mode ("Fiş": as the card's price stands; "Fatura": net of
    // its VAT), and the slip prints from the mode's template on the mode's printer.
    // The till prints on a page printer only: the receipt's or the invoice's template.
    QString printTemplateName(bool text) const override;
    QString printerName() const override;

    void slipNew(bool reserve = true) override;
    // A stored slip opens in "Fatura" when it carries VAT.
    bool openExisting(double documentNumber, double account) override;
    AccountEntry accountEnter(double code) override;

    // Quick-sale key `keyCode` on the row: an empty row takes the bound item (one unit, or the quantity typed
    // on it) and is looked up as its code typed. A row with an item, a key bound to nothing or an item no
    // longer on file leaves the row as it is (Untouched).
    LineResult quickKey(int row, const QString& keyCode);

    // Cash, card and the change: cash + card - the grand total.
    double change(double grandTotal) const override;
    QString changeColumn() const override { return QStringLiteral("FAIZTUT"); }

    // "Vazgeç": every line leaves the screen; the stored ones wait for the next save to be taken off.
    void linesClear();

    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    void applyCampaign(DocRow& line, const Card& card) override;
    // The touch till's scale also prints labels beginning "28".
    QStringList scaleLabelPrefixes() const override;

  private:
    TillSetup till_;
};

// "Vazgeç F10" on the touch slip: role "S" only, asked first; the lines are cleared (linesClear).
CommandResult linesClearCommand(TouchRetailEditor& editor, const CommandServices& services);

}  // namespace zitra::documents
