#pragma once

#include "documents/retail-slip/retail_slip_form.h"

class QRadioButton;

namespace zitra::ui {
class PagedKeyPanel;
class TouchKeypad;
}  // namespace zitra::ui

namespace zitra::documents {

class TouchRetailEditor;

// The touch till's window: the keyboard slip's window at touch size, its "işlem Tipi" also the pricing mode,
// the 72 quick-sale keys on three pages, the on-screen keypad and "Vazgeç" emptying the
// lines. Object names besides the retail slip's: "keyPanel" with its keys
// "E1" .. "E72", "keypad", the shortcut buttons "productPick" and the hand-offs' commands ("quickCard",
// "balanceCheck", "priceCheck"...).
class TouchRetailForm : public RetailSlipForm {
  public:
    TouchRetailForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                    const session::UGFatura_& request);

    // A quick-sale key touched: the item goes on the current empty line and a new empty line follows.
    void quickKeyTouched(const QString& code);

  protected:
    void slipRevert() override;

  private:
    TouchRetailEditor& touch();
    // The value typed into the open cell is the line's before a key acts on it.
    void commitOpenCell();
    // The shortcut buttons above the lines: the product picker and the hand-offs of the profile.
    QWidget* buildShortcuts();
    void shortcut(const QString& command);

    ui::PagedKeyPanel* keys_ = nullptr;
    ui::TouchKeypad* keypad_ = nullptr;
};

}  // namespace zitra::documents
