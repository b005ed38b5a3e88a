#pragma once

#include <QDialog>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "db/one_row_save.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "ui/date_box.h"

class QComboBox;
class QLineEdit;

namespace zitra::browse {
class BrowserWidget;
}

namespace zitra::cash {

// "Kasa Devir  -  Giriş Çıkış İşlemi": one cash transaction at a time, new or brought back from the list.
class CashTransactionForm : public QWidget {
  public:
    explicit CashTransactionForm(session::FormContext& ctx, QWidget* parent = nullptr);

    void save();
    void remove();
    void bringBack();
    const QVariantMap& record() const { return record_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Looks for the save whose commit went unanswered, if any: found, the window takes its number and
    // counter and says so. True when found.
    bool settleUnansweredSave();
    void startNew();
    void showRecord(const QVariantMap& record);
    QVariantMap fromScreen() const;
    void focusField(const QString& column);

    session::FormContext& ctx_;
    QVariantMap record_;
    // A save whose commit went unanswered, until it is read back.
    db::OneRowSave saves_;
    QComboBox* type_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QLineEdit* document_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QLineEdit* description_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* amount_ = nullptr;
};

// "Kasa İşlem Listesi": the company's cash transactions in the list browser; Enter or a double-click picks.
class CashTransactionList : public QDialog {
  public:
    explicit CashTransactionList(session::FormContext& ctx, QWidget* parent = nullptr);
    std::optional<QVariantMap> chosen() const { return chosen_; }
    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pick();

    browse::BrowserWidget* browser_ = nullptr;
    std::optional<QVariantMap> chosen_;
};

void registerCashTransactionForms(session::FormRegistry& registry);

}  // namespace zitra::cash
