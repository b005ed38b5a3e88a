#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "db/database.h"

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::documents {

inline constexpr const char* kPriceCheckerClass = "Tfiyatgor";
inline constexpr const char* kBalanceCheckerClass = "Tfiyatgor1";

// The card of an exact stock code (barcodes are not searched): its name and its three sale prices.
struct PriceLookup {
    QString name;
    std::array<double, 3> prices{};
};
std::optional<PriceLookup> priceLookup(db::Database& db, const QString& company, const QString& code);

// An account's name (empty when it is not on file) and the balance of its ledger rows: the amount without
// its sign and the side, "B" owing, "A" owed, empty when even.
struct BalanceLookup {
    QString name;
    double amount = 0;
    QString side;
};
BalanceLookup balanceLookup(db::Database& db, const QString& company, double account);

// "Price Preview": a stock code typed (or picked with F11) shows the item's name and its sale prices in
// large type; prices 2 and 3 show while their boxes are ticked. Object names: "Edit1", "DBEdit1", "DBEdit7",
// "DBEdit2", "DBEdit3", "F1", "F2", "F3", "Yeni", "Cikis".
class PriceCheckerForm : public QWidget {
  public:
    explicit PriceCheckerForm(session::FormContext& ctx, QWidget* parent = nullptr);

    void lookUp();
    void clear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    session::FormContext& ctx_;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    std::array<QLineEdit*, 3> prices_{};
    std::array<QCheckBox*, 3> shown_{};
};

// "Cari Hesap Bakiyesi": an account code typed (or picked with F11) shows its name and balance with its
// side. Object names: "Edit1", "cari", "bakiye", "Label1", "Yeni", "Cikis".
class BalanceCheckerForm : public QWidget {
  public:
    explicit BalanceCheckerForm(session::FormContext& ctx, QWidget* parent = nullptr);

    void lookUp();
    void clear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showBalance(const BalanceLookup& found);

    session::FormContext& ctx_;
    QLineEdit* code_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* amount_ = nullptr;
    QLabel* side_ = nullptr;
};

void registerTillCheckers(session::FormRegistry& registry);

}  // namespace zitra::documents
