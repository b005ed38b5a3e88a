#pragma once

#include <QDialog>
#include <QVariantList>
#include <QVariantMap>

#include "session/form_context.h"

namespace zitra::browse {
class BrowserWidget;
class SideWindows;
}  // namespace zitra::browse

namespace zitra::stock {

inline constexpr const char* kStockPickListClass = "Tstoklist";
inline constexpr const char* kStockCardClass = "Tstokf";
inline constexpr const char* kItemStatementClass = "Tstokekstresi";

// "Stok Listesi": picks one card, or a basket of several, for the window that opened it. The pick comes back
// as the current row's fields; with a basket, also "Rx": the basket rows in the order they were added.
class StockPickList : public QDialog {
  public:
    enum class Result { Ok, No, Cancel };

    StockPickList(session::FormContext& ctx, QWidget* parent = nullptr);
    ~StockPickList() override;

    // Each use starts with nothing chosen; a list kept between uses keeps all else.
    int exec() override;
    Result pickResult() const { return result_; }
    QVariantMap chosen() const;
    const QVariantList& basket() const { return basket_; }
    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void done(int code) override;

  private:
    void pick();
    void addToBasket(const QVariantMap& row);

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    browse::SideWindows* sideWindows_ = nullptr;
    QVariantList basket_;
    Result result_ = Result::Cancel;
    bool shownOnce_ = false;
};

void registerStockPickList(session::FormRegistry& registry);

// The stock card opening request the lists hand the card: {"KODU": code, "mode": "change"/"view"} and, for a
// new scale item, {"scale": true}.
QVariantMap stockCardRequest(const QString& code, const QString& mode);

// Opens the card for a listed row ("Değiştir", "İncele") or empty ("Ekle"); the scale-item flag is cleared.
// The window opened, or null when the card window is not available.
QWidget* openStockCard(session::FormContext& ctx, const QString& code, const QString& mode);
// Opens the movement history for a listed row.
QWidget* openItemMovements(session::FormContext& ctx, const QVariantMap& row);

}  // namespace zitra::stock
