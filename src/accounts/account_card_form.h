#pragma once

#include <QVariantMap>

#include "card_form/card_editor_form.h"
#include "ui/lazy_combo_box.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace zitra::attachments {
class AttachmentsBox;
}

namespace zitra::accounts {

class AddressesPage;
struct LedgerBalance;

// "Cari Hesap  Kartı Tanımı": one current account with its addresses, attachments and ledger balance. The
// request is empty (a new account) or {"FIRKOD": code, "mode": m}: "typed" writes a code not on file into the
// code field (the user's Enter loads it), "change" loads the account, "view" loads it read-only. Object names
// are the column names of the fields; the code field is "Edit1".
class AccountCardForm : public card_form::CardEditorForm {
  public:
    AccountCardForm(session::FormContext& ctx, const QVariantMap& request = {}, QWidget* parent = nullptr);
    ~AccountCardForm() override;

    QTabWidget* pages() const { return pages_; }
    attachments::AttachmentsBox* attachments() const { return attachments_; }
    AddressesPage* addresses() const { return addresses_; }

  protected:
    QString proposedCode() override;
    void loadCode(const QString& code) override;
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;
    void takeStoredRow(const QVariantMap& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* contactPage();
    QWidget* tradePage();
    QWidget* parameterPage();
    QWidget* riskPage();
    QWidget* guarantorPage();
    QWidget* labourPage();
    QWidget* einvoicePage();
    void declareKeys();
    void buildCommands();
    void fillLookups();
    void fillAccountTypes();
    // The head office box holds the shown card's own head office; every other active account is read when
    // the user reaches for the box (a packing group has twenty thousand).
    void fillHeadOffices(const QVariant& chosen = {});
    void readHeadOffices();
    void showSalaryField();
    void showBalance();
    void showBalance(const LedgerBalance& balance);
    void showPage(const QString& title);
    void openStatement();
    void pickFromList();
    QLineEdit* text(const QString& column, QWidget* parent);
    QLineEdit* number(const QString& column, QWidget* parent);
    QLineEdit* date(const QString& column, QWidget* parent);

    QTabWidget* pages_ = nullptr;
    ui::LazyComboBox* headOffices_ = nullptr;
    attachments::AttachmentsBox* attachments_ = nullptr;
    AddressesPage* addresses_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLabel* balanceSide_ = nullptr;
    QWidget* salaryLabel_ = nullptr;
    bool stored_ = false;
};

void registerAccountCard(session::FormRegistry& registry);

}  // namespace zitra::accounts
