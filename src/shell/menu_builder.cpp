// The main menu as Qt menus: one action per item of the declaration, named by its component name, with the
// user's rights applied once when it is built.
#include <QMainWindow>
#include <QMenu>

#include "shell/menu_api.h"
#include "shell/menu_rows.h"
#include "ui/guarded.h"

namespace zitra::shell {
namespace {

// Recurses once per submenu: the new submenu becomes the owner of its children, so the widget tree
// follows the declaration. `visible` and `actions` are indexed by position in menuCommands(), not
// by position in a menu, so both must already have an entry for each index reached.
void addItems(QWidget* owner, session::FormContext& ctx, const std::vector<int>& items,
              const MenuVisibility& visible, std::vector<QAction*>& actions) {
    const auto& menu = menuCommands();
    for (int index : items) {
        const MenuCommand& item = menu[index];
        QAction* action = nullptr;
        if (!item.children.empty()) {
            auto* submenu = new QMenu(item.caption, owner);
            submenu->setObjectName(item.name);
            action = submenu->menuAction();
            addItems(submenu, ctx, item.children, visible, actions);
        } else if (item.isSeparator()) {
            action = new QAction(owner);
            action->setSeparator(true);
        } else {
            action = new QAction(item.caption, owner);
            // Availability is asked here once; nothing in this function asks again after the menu
            // is built.
            action->setEnabled(commandAvailable(ctx, item.action));
            // The command is copied into the handler but `ctx` is held by reference, so the
            // context must outlive the menu.
            ui::connect(action, &QAction::triggered, owner,
                        [&ctx, command = item.action] { runCommand(ctx, command); });
        }
        action->setObjectName(item.name);
        // Set before the action joins its owner, because MenuRows measures visible actions as soon
        // as one is added. A hidden item is still created and recorded, so it can be looked up by
        // name.
        action->setVisible(visible[index]);
        owner->addAction(action);
        actions[index] = action;
    }
}

}  // namespace

MainMenu::MainMenu(QWidget* bar, MenuVisibility visibility)
    : QObject(bar),
      menuWidget_(bar),
      visibility_(std::move(visibility)),
      actions_(menuCommands().size(), nullptr) {}

// Null for a name that commandIndex does not know, and for a command that addItems never reached.
QAction* MainMenu::action(const QString& componentName) const {
    const int index = commandIndex(componentName);
    return index < 0 ? nullptr : actions_[index];
}

MainMenu* fillMenuBar(QMenuBar& bar, session::FormContext& ctx, const RightsRows& rows) {
    bar.clear();
    bar.setObjectName(QStringLiteral("MainMenu1"));
    auto* menu = new MainMenu(&bar, applyRights(rows));
    addItems(&bar, ctx, topLevelCommands(), menu->visibility_, menu->actions_);
    return menu;
}

MainMenu* installMainMenu(QMainWindow& window, session::FormContext& ctx, const RightsRows& rows) {
    // The window's menus wrap to more rows where one row cannot show them all (a screen of 1024 pixels).
    auto* bar = new MenuRows;
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The window takes ownership of the bar, and the MainMenu made next is the bar's child, so
    // both go with the window.
    window.setMenuWidget(bar);
    auto* menu = new MainMenu(bar, applyRights(rows));
    addItems(bar, ctx, topLevelCommands(), menu->visibility_, menu->actions_);
    return menu;
}

void installRightsTemplateCommand(QWidget& window, session::FormContext& ctx) {
    auto* action = new QAction(QStringLiteral("Yetki Kalıp Düzenle"), &window);
    action->setObjectName(QStringLiteral("YetkiKalipDuzenle"));
    action->setShortcut(QKeySequence(Qt::Key_F12));
    action->setShortcutContext(Qt::WindowShortcut);
    ui::connect(action, &QAction::triggered, &window, [&ctx] {
        // A failed rebuild is told to the user here, and without a database the key does nothing.
        try {
            if (db::Database* db = ctx.database())
                rebuildRightsTemplateAsked(*db, ctx.prompter());
        } catch (const db::DbError& error) {
            ctx.prompter().error(error.message());
        }
    });
    // The shortcut and the context menu entry both depend on the action being added to the window.
    window.addAction(action);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace zitra::shell
