#pragma once

// What the main window needs from the menu side of the frame: the main menu with the user's rights applied,
// the rights-template command (F12), the navigation window with its reminder timers, and the quick buttons.
//
// Start-up, in the main window's first show, after the login:
//
//     // quick buttons: one widget per shell::quickButtons() entry, named by its name, hidden unless
//     // shell::quickButtonShown(button, ctx.sirketBilgileri()); clicked -> shell::runQuickButton(ctx,
//     button) auto* agac = new shell::Tagac(ctx);                  // put it in the MDI area, maximised const
//     auto rows = shell::readRightsRows(*ctx.database(), company, userNumber); if (rows.empty()) {
//     ctx.prompter().information(shell::kNoRightsMessage); /* end the program */ } shell::MainMenu* menu =
//     shell::installMainMenu(mainWindow, ctx, rows); agac->rebuildTree(menu->visibility());
//     shell::installRightsTemplateCommand(mainWindow, ctx);  // context menu + F12
//
// Tests that need the rights template in their database call shell::registerSchemaExtras() before the first
// zitra::testing::testDatabase() (the schema step then writes `yetkalip` from the menu declaration).

#include <QMenuBar>
#include <QString>
#include <vector>

#include "session/form_context.h"
#include "shell/command_registry.h"
#include "shell/command_run.h"
#include "shell/navigation_window.h"
#include "shell/rights_apply.h"
#include "shell/rights_template.h"

class QMainWindow;

namespace zitra::shell {

// Menu rights (rights_apply.h): RightsRow, RightsRows, readRightsRows(db, company, userNumber),
// kNoRightsMessage, applyRights(rows).
// Rights template (rights_template.h): writeRightsTemplateIfEmpty(db), registerSchemaExtras().
// Navigation window (navigation_window.h): Tagac, ReminderHooks, registerReminders(factory).

// Main menu.

// The main menu of a run: one QAction (or sub-menu) per command of the registry, objectName = component
// name. Commands whose window no subsystem registered in ctx.forms() are shown disabled.
class MainMenu : public QObject {
  public:
    // Visibility of every registry item (by index into menuCommands()) after the user's rights.
    const MenuVisibility& visibility() const { return visibility_; }
    // The action of an item by component name (null for an unknown name).
    QAction* action(const QString& componentName) const;
    // The widget whose actions are the top-level menus (a menu bar, or the main window's menu rows).
    QWidget* menuWidget() const { return menuWidget_; }

  private:
    friend MainMenu* installMainMenu(QMainWindow&, session::FormContext&, const RightsRows&);
    friend MainMenu* fillMenuBar(QMenuBar&, session::FormContext&, const RightsRows&);
    MainMenu(QWidget* bar, MenuVisibility visibility);
    QWidget* menuWidget_;
    MenuVisibility visibility_;
    std::vector<QAction*> actions_;  // by registry index
};

// Builds the menu into the window's menu rows (shell/menu_rows.h), which replace the window's menu bar. The
// menu object is a child of the rows and lives as long as they.
MainMenu* installMainMenu(QMainWindow& window, session::FormContext& ctx, const RightsRows& rows);
// The same into any menu bar (tests, or a window that is not a QMainWindow).
MainMenu* fillMenuBar(QMenuBar& bar, session::FormContext& ctx, const RightsRows& rows);

// Adds the window's context menu with its single item "Yetki Kalıp Düzenle" (F12, object name
// "YetkiKalipDuzenle"): asks for confirmation, then rebuilds `yetkalip` from the designed menu.
void installRightsTemplateCommand(QWidget& window, session::FormContext& ctx);

// Quick buttons and side bar.

// Header strip and side-bar entries (declared in command_registry.h): quickButtons(),
// quickButtonShown(button, login) (exactly "EVET" in the named right field; the calculator and "Kapat" are
// always shown) and runQuickButton(ctx, button) (the calculator and "Kapat" are the main window's own and are
// not run here).

}  // namespace zitra::shell
