#pragma once

// Which windows a user may open, wherever the command that opens them stands: in another window's button,
// key, context menu or drill-down as much as in the main window. The main window's menu and tree, as the
// user's rights left them (and the role an item asks for), and the shortcut buttons his flags show, are what
// he was given; a window one of them opens, directly or as the editor of a list one of them opens
// (FormRegistry::declareListEditor), is his to open from anywhere, and a window they could open for some
// other user is refused him with kNoRightMessage. A window no command of the main window opens for anyone
// carries no right of its own and opens wherever its opener lets it.

#include <QString>
#include <optional>

#include "session/form_context.h"
#include "shell/command_registry.h"

namespace zitra::shell {

// Why the user may not open a window of the class from any window: none when he may, kNoRightMessage when the
// main window would open it for another user but not for him.
std::optional<QString> openRefusal(const session::FormRegistry& registry, const MenuVisibility& visible,
                                   const session::TSirketBilgileri& login, const QString& className);

// Puts the gate of the logged-in user into the run's form registry: every window opened from then on passes
// openRefusal() with his menu `visible` as his rights left it.
void installWindowRights(session::FormContext& ctx, const MenuVisibility& visible);

}  // namespace zitra::shell
