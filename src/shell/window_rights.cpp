#include "shell/window_rights.h"

#include "shell/command_run.h"

namespace zitra::shell {
namespace {

bool opensClass(const CommandAction& action, const QString& className) {
    return action.opensWindow() && className == QLatin1String(action.className);
}

// Whether some item shown in `visible`, or some shortcut button, opens the class: for the user when `login`
// is given (his role, his flags), else for any user at all.
bool opensFromMain(const MenuVisibility& visible, const session::TSirketBilgileri* login,
                   const QString& className) {
    const auto allows = [login](const CommandAction& action) {
        return !login || roleAllows(action, login->YETKI);
    };
    const auto& commands = menuCommands();
    for (int index = 0; index < int(commands.size()); ++index) {
        const MenuCommand& item = commands[size_t(index)];
        const bool opens = (opensClass(item.action, className) && allows(item.action)) ||
                           (opensClass(item.treeAction, className) && allows(item.treeAction));
        if (opens && shownWithItsGroups(visible, index))
            return true;
    }
    for (const QuickButton& button : quickButtons())
        if (opensClass(button.action, className) && allows(button.action) &&
            (!login || quickButtonShown(button, *login)))
            return true;
    return false;
}

// The class itself, or a list it is the editor of, opened from the main window.
bool reachedFromMain(const session::FormRegistry& registry, const MenuVisibility& visible,
                     const session::TSirketBilgileri* login, const QString& className) {
    if (opensFromMain(visible, login, className))
        return true;
    for (const QString& list : registry.listsOf(className))
        if (opensFromMain(visible, login, list))
            return true;
    return false;
}

}  // namespace

std::optional<QString> openRefusal(const session::FormRegistry& registry, const MenuVisibility& visible,
                                   const session::TSirketBilgileri& login, const QString& className) {
    // An item hidden at design shows for nobody: it neither gives a window nor makes it one of rights.
    static const MenuVisibility designed = designVisibility();
    if (!reachedFromMain(registry, designed, nullptr, className) ||
        reachedFromMain(registry, visible, &login, className))
        return std::nullopt;
    return kNoRightMessage;
}

void installWindowRights(session::FormContext& ctx, const MenuVisibility& visible) {
    ctx.forms().setOpenGate([&ctx, visible](const QString& className) {
        return openRefusal(ctx.forms(), visible, ctx.sirketBilgileri(), className);
    });
}

}  // namespace zitra::shell
