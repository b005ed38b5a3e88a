#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/exchange_rate_store.h"
#include "ui/date_box.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace zitra::shell {

inline const QString kExchangeRateFormClass = QStringLiteral("Tkurtakip");
// The account-movement editor, reached from the rate entry's date field with F11.
inline const QString kAccountMovementEditorClass = QStringLiteral("Tcariharduzenlef");

// Registers the rate entry (opened as an ordinary window from the menu and the navigation tree).
void registerExchangeRateForms(session::FormRegistry& forms);

// Shows a new rate entry modally and returns when it has closed: what a document does when its rate is
// missing.
void showExchangeRateEntryModal(session::FormContext& ctx);

// The daily exchange rates of the login company: one rate per day and currency.
class ExchangeRateForm : public QWidget {
  public:
    explicit ExchangeRateForm(session::FormContext& ctx, QWidget* parent = nullptr);

    bool save();
    void remove();
    // Çıkış and Esc.
    void exit();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reload();
    void startNewRow();
    void showRow(int row);
    bool hasCurrency() const;
    bool hasPendingEntry() const;
    // A save whose commit went unanswered is looked for before anything is written again; when it stands the
    // window holds the rate as that save left it, and the user is told so.
    void settleUnansweredSave();

    session::FormContext& ctx_;
    ui::DateBox* date_;
    QComboBox* currency_;
    QLineEdit* rate_;
    QTableWidget* list_;
    std::vector<RateRow> rows_;
    std::optional<RateKey> current_;  // the stored row shown in the fields; empty for a new row
    QVariant currentCounter_;         // its change counter as the window read it
    db::OneRowSave saves_;
    bool answered_ = false;  // Çıkış already asked what to do with the entry
};

}  // namespace zitra::shell
