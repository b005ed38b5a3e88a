#pragma once

#include "documents/touch-retail/till_print_form.h"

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
// "balanceCheck", "priceCheck"...), "yzc" ("Yazıcı Seçim") with "yzcSecili" and "yzcSecim": the slip printed
// at once on the mode's printer, or on the one chosen in the print settings dialog; "keyPageTabs", the key
// pages' tabs. It opens maximised and fits a 1024 x 768 screen.
class TouchRetailForm : public TillPrintForm {
  public:
    TouchRetailForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                    const session::UGFatura_& request);

    // A quick-sale key touched: the item goes on the current empty line and a new empty line follows.
    void quickKeyTouched(const QString& code);

  protected:
    void slipRevert() override;
    bool choosesPrinter() const override;
    // The till's sales list shows every cashier's sales: roles "S" and "A" only.
    void memberCommandStep(EditorCommand command) override;

  private:
    TouchRetailEditor& touch();
    // The value typed into the open cell is the line's before a key acts on it.
    void commitOpenCell();
    // The shortcut buttons above the lines: the product picker and the hand-offs of the profile.
    QWidget* buildShortcuts();
    // "Yazıcı Seçim", which stands beside "işlem Tipi".
    void buildPrinterSwitch();
    // Everything whole on the till's 1024 x 768 screen: the switches and the key pages' tabs across the top,
    // the slip on the left under them, the quick keys and the keypad on the right.
    void layOutForTheTillScreen();
    void shortcut(EditorCommand command);

    ui::PagedKeyPanel* keys_ = nullptr;
    ui::TouchKeypad* keypad_ = nullptr;
    QRadioButton* choosePrinter_ = nullptr;
};

}  // namespace zitra::documents
