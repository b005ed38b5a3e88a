#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::browse {
class BrowserWidget;
}

namespace zitra::stock {

inline constexpr const char* kStockCardListClass = "TMalzemelistesi";

// "Stok Kartları": the browser of the company's cards, opening the stock card to add, change or inspect one.
class StockListWindow : public QWidget {
  public:
    explicit StockListWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace zitra::stock
