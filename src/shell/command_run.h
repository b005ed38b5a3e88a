#pragma once

#include <any>
#include <vector>

#include "session/form_context.h"
#include "shell/command_registry.h"

namespace zitra::shell {

inline const QString kNoRightMessage = QStringLiteral("Yetkiniz Yok");
inline const QString kLabelScreenOpenMessage =
    QStringLiteral("Barkod Ekranı Açık İşlem Yapmak İçin Açık Ekranı Kapatmalınız ");

// The label screen, one at a time: while one is open the message is shown and nothing changes; otherwise
// LabelScreenOpen and the caller's `flags` go to 1 and the screen opens with `request` (the screen resets
// them when it closes). A screen that does not come up leaves every flag as it was, since nothing else would
// clear them.
QWidget* openLabelScreen(session::FormContext& ctx, const QString& className,
                         const std::vector<double session::TSirketBilgileri::*>& flags,
                         const std::any& request = {});

// Whether the action's role requirement lets a user of `role` run it (role letters compared exactly).
bool roleAllows(const CommandAction& action, const QString& role);

// Whether a command can run in this run: true for commands without a window (they do nothing), and for those
// whose window some subsystem registered.
bool commandAvailable(session::FormContext& ctx, const CommandAction& action);

// Runs a menu item's, tree node's or button's action: the role check, the login-state flags it sets and the
// fresh open request it hands to the window. Returns the window opened or shown, or null.
QWidget* runCommand(session::FormContext& ctx, const CommandAction& action);

// Whether the main menu, as the user's rights left it (`visible`, by index into menuCommands()), lets a user
// of this role open a window of `className`: some item that opens it is visible with every group above it,
// and its role requirement is met.
bool menuOpens(const MenuVisibility& visible, const QString& role, const QString& className);

inline QWidget* runQuickButton(session::FormContext& ctx, const QuickButton& button) {
    return runCommand(ctx, button.action);
}

}  // namespace zitra::shell
