#pragma once

// The command set of the main window, declared once: the main menu item by item, the tree's own behaviour
// where it differs from the menu, and the header and side-bar buttons. The menu, the rights, the rights
// template and the navigation tree are all built from these declarations.

#include <QString>
#include <vector>

#include "session/sirket_bilgileri.h"

namespace zitra::shell {

enum class ActionKind {
    None,               // nothing happens (groups, hidden items, "E-Fatura Gönderme")
    Open,               // a new window of the class at every choice
    OneWindow,          // the window of the class made earlier, if it is still there; else a new one
    NewDocument,        // a fresh UGFatura_ for a new document of `type` (source `source`, 0 when none)
    NewSlip,            // a fresh UGTahsilat_ for a new slip of `type`
    StockCardNew,       // ScaleItemCard set to 0, then the stock card
    LabelScreen,        // the label screen, `type` 0 barcode labels, 1 shelf labels
    BalanceFilter,      // the balance list fixed to the filter `filter` ("Borc" or "Alacak")
    SalesDocumentList,  // the sales document list limited to the sales types (tree only)
};

inline constexpr int kBarcodeLabels = 0;
inline constexpr int kShelfLabels = 1;

struct CommandAction {
    ActionKind kind = ActionKind::None;
    const char* className = nullptr;
    int type = 0;
    int source = 0;
    const char* filter = nullptr;
    const char* roles = nullptr;  // role letters allowed, compared exactly; null: every user

    bool opensWindow() const { return kind != ActionKind::None && className != nullptr; }
};

// The actions the menu and the buttons declare most: a window opened (for the given roles only when named),
// and a new document of a type (brought from `source` when given).
constexpr CommandAction open(const char* className, const char* roles = nullptr) {
    return {ActionKind::Open, className, 0, 0, nullptr, roles};
}
constexpr CommandAction newDocument(const char* className, int type, int source = 0) {
    return {ActionKind::NewDocument, className, type, source};
}

// One item of the main menu, in menu order.
struct MenuCommand {
    QString name;     // component name: the key of `yet` and `yetkalip`
    QString caption;  // exact, double blanks included; "-" for a separator
    int depth = 0;    // 0 for the top-level menus
    int parent = -1;  // index of the parent item, -1 for a top-level item
    std::vector<int> children;
    bool designVisible = true;
    CommandAction action;      // what the menu item does
    CommandAction treeAction;  // what the navigation tree's node does (the menu's action unless it differs)

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

// Every item of the main menu, in menu order (parents before their children).
const std::vector<MenuCommand>& menuCommands();
// Indexes of the top-level items.
const std::vector<int>& topLevelCommands();
// Index of the item with this component name, or -1.
int commandIndex(const QString& name);

// Visibility of every menu item, by index into menuCommands().
using MenuVisibility = std::vector<bool>;
MenuVisibility designVisibility();
// Whether the item at `index` shows in `visible` with every group above it.
bool shownWithItsGroups(const MenuVisibility& visible, int index);

// ---- Header strip and side bar ----

enum class ButtonPlace { Header, Operations, Reports };

enum class ButtonSpecial { None, Calculator, Close };

struct QuickButton {
    QString name;     // component name, also the widget's objectName
    QString caption;  // the side-bar caption, or the header button's hint
    ButtonPlace place = ButtonPlace::Header;
    // The login-state right field that shows the button ("EVET" exactly); null: always shown.
    QString session::TSirketBilgileri::*right = nullptr;
    CommandAction action;
    ButtonSpecial special = ButtonSpecial::None;  // the main window's own calculator and exit buttons
};

const std::vector<QuickButton>& quickButtons();
bool quickButtonShown(const QuickButton& button, const session::TSirketBilgileri& login);

}  // namespace zitra::shell
