#pragma once

#include <QHash>
#include <QTime>
#include <functional>

#include "documents/family/document_editor.h"
#include "documents/retail-slip/retail_payment.h"

namespace zitra::documents {

// What the till sees of one campaign row: its price (0: none) and its discount.
struct CampaignRow {
    double price = 0;
    double discount = 0;
};

// The campaign rows of an item valid on the date at the time (to the second): the customer's own first, then
// the general one (a row of no customer); each is applied only while its end time lies after `time`.
struct Campaigns {
    std::optional<CampaignRow> customer;
    std::optional<CampaignRow> general;
};
Campaigns campaignsFor(db::Database& db, const QString& company, const QString& item, double customer,
                       const QDate& date, const QTime& time);

// The department's tax rate of a stock card (its Departmankodu in deprtman); none without a department row.
std::optional<double> departmentRate(db::Database& db, const QString& company, const QString& department);

// The retail slip's own steps: the till's payment (tendered amount, change, payment type), the walk-in
// customer, scale labels with their weight, the department's tax carried in the prices and the campaigns.
class RetailSlipEditor : public DocumentEditor {
  public:
    RetailSlipEditor(db::Database& db, EditorLogin login);

    // The time of day the campaigns are valid at (the till's clock).
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

    // Every new slip holds its numbers at once, the one after a command too: two tills never share a
    // "Belge No".
    void slipNew(bool reserve = true) override;
    // A stored sale paid in the other till's reading shows the same money in this window's.
    bool openExisting(double documentNumber, double account) override;

    // The walk-in customer goes on a slip that names none.
    void loadDefaultCustomer();
    // The customer a fresh slip starts with.
    virtual double defaultCustomer() const;

    // The payment type follows the customer: the walk-in customer pays in cash, any other on account, whose
    // balance before this slip the header keeps. The tendered amount stays as typed.
    AccountEntry accountEnter(double code) override;
    LineResult lineLookupCode(int row) override;
    // A negative quantity, price or amount becomes 0 as soon as it is typed.
    LineResult lineLookupCell(int row, const QString& column) override;

    // "işlem Tipi": the slip printed as a receipt ("Fiş") or as an invoice ("Fatura").
    bool invoiceMode() const { return invoiceMode_; }
    virtual void setInvoiceMode(bool invoice) { invoiceMode_ = invoice; }
    // An invoice prints from the company's invoice template, and only on a page printer.
    QString printTemplateName(bool text) const override;

    // The change: what was tendered less the grand total (negative while it falls short).
    virtual double change(double grandTotal) const;
    // The header column the window shows the change in.
    virtual QString changeColumn() const { return QStringLiteral("Kalan"); }

    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    // The receipt prints the tendered amount and the change.
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    // A member built on the till's steps with a declaration of its own.
    RetailSlipEditor(db::Database& db, DocumentProfile profile, EditorLogin login);

    void headerDefaults(DocRow& header) const override;
    // The prefixes of the scale labels the till reads, with their weight.
    virtual QStringList scaleLabelPrefixes() const;
    std::optional<Card> findCard(const DocRow& line) const override;
    // The item's campaigns, read with the card: a scan asks the database once. A slip of a company without
    // campaign rows reads none after its first card.
    CardExtras cardExtras() const override;
    void applyCampaign(DocRow& line, const Card& card) override;
    // A stored sale saved with its payment as it was shown (and its total unchanged) keeps its payment
    // columns, kind and bank as stored, in whichever reading they are; the last of a save's header steps.
    void keepStoredPayment(DocRow& header, const DocRow& before) const;

  private:
    void recompute(DocRow& line) const;
    // The cashier as the header keeps him: the login's code when it is a number, else 0.
    double cashierCode() const;

    std::function<QTime()> clock_;
    // The second the campaigns read with the last card were asked at.
    mutable QTime campaignSecond_;
    mutable QHash<QString, std::optional<double>> departmentRates_;
    // Whether the company keeps any campaign rows, learnt with the slip's first card read with its campaigns.
    std::optional<bool> companyCampaigns_;
    // The opened sale's payment columns (with GENTUT and SAAT) as stored and as this window shows them.
    QVariantMap storedPayment_;
    QVariantMap shownPayment_;

  protected:
    bool invoiceMode_ = false;
};

}  // namespace zitra::documents
